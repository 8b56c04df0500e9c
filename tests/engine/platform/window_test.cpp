/*
 * Runs a real Window on SDL's dummy video driver, and checks the error when no driver can open a
 * display. The main test is a chain of events: a frame callback sends the first one, and the
 * handler of each pause change sends the next, until SDL_QUIT makes Run return.
 */
#include "engine/platform/window.h"

#include <SDL.h>

#include "engine/picture_test.h"
#include "engine/platform/app_life.h"

namespace tharn {
namespace {

class Windows : public PictureTest {
 protected:
  // Override priority keeps an SDL_VIDEODRIVER in the environment from choosing another driver.
  Windows() { SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "dummy", SDL_HINT_OVERRIDE); }
  ~Windows() override { SDL_ResetHint(SDL_HINT_VIDEODRIVER); }

  static void Send(Uint32 type) {
    SDL_Event event{.type = type};
    SDL_PushEvent(&event);
  }
};

TEST_F(Windows, WithoutOpenGlTheWorldStillRunsPausesAndQuits) {
  Window window({.width = 320, .height = 180});
  Square(At({}), kRed);
  Diary pauses;
  world.Use<AppLife>().pauseChanged.Connect([&](bool paused) {
    pauses.push_back(fmt::format("{} at {}", paused, world.clock.frame));
    // Nothing else in the test sends SDL_QUIT, so Run depends on hearing both pause changes. Both
    // report frame 2, as the world's frames stand still while paused.
    Send(paused ? SDL_APP_DIDENTERFOREGROUND : SDL_QUIT);
  });
  world.EachFrame(Phase::Output, [&] {
    if (world.clock.frame == 2) Send(SDL_APP_WILLENTERBACKGROUND);
  });
  window.Run(world);

  EXPECT_THAT(pauses, testing::ElementsAre("true at 2", "false at 2"));
  // The window's size has replaced the 200 by 100 that the fixture set.
  EXPECT_EQ(world.Use<Screen>().Size(), (Vec2{320, 180}));
  EXPECT_EQ(window.Capture(world).At(160, 90), kRedPixel);
}

TEST_F(Windows, NoDisplayIsAClearError) {
  const auto fails = [] {
    EXPECT_THAT([] { Window({}); },
                testing::ThrowsMessage<std::runtime_error>(testing::HasSubstr("no display")));
  };
  SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "none", SDL_HINT_OVERRIDE);
  fails();

  // The first failure came from a driver name SDL doesn't know. For the second the hint and the
  // variables must go, so that SDL searches by itself and finds nothing.
  SDL_ResetHint(SDL_HINT_VIDEODRIVER);
  std::vector<std::pair<const char*, std::string>> unset;
  for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}) {
    // The value is copied into a string before unsetenv, which may invalidate the pointer from
    // getenv. Variables that weren't set are not recorded, so they aren't created on restoring.
    if (const char* value = std::getenv(variable)) unset.emplace_back(variable, value);
    unsetenv(variable);
  }
  fails();
  for (const auto& [variable, value] : unset) setenv(variable, value.c_str(), 1);
}

}  // namespace
}  // namespace tharn
