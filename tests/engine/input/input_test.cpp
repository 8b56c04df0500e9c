/*
 * Feeds raw key, mouse, finger and SDL events into the world's Input and checks what a frame sees
 * of them. Events are queued between steps, and a world step turns them into the state that the
 * queries report, so the tests first send events, then step, then look. Touches come from the left
 * mouse button as well as from fingers, and the first finger in turn drives the mouse position and
 * Mouse0.
 */
#include "engine/input/input.h"

#include <SDL2/SDL.h>
#include <gmock/gmock.h>

#include "engine/input/sdl_input.h"
#include "engine/render/camera.h"
#include "support/world_test.h"

namespace tharn {
namespace {

using enum TouchPhase;
using testing::ElementsAre;

class InputTest : public WorldTest {
 protected:
  // Advances one frame before reading, so each call consumes a frame; two calls in a row see two
  // different frames.
  std::vector<TouchPhase> StepPhases() {
    world.Step();
    std::vector<TouchPhase> phases;
    for (const Touch& touch : input.Touches()) phases.push_back(touch.phase);
    return phases;
  }

  Input& input = Use<Input>();
};

TEST(KeyCodes, KeepTheirStoredNumbersAndNames) {
  // Numbers that belong to no key, zero and negatives included, must give an empty name and not
  // fail.
  const std::pair<int, const char*> known[] = {{32, "Space"},
                                               {53, "Alpha5"},
                                               {113, "Q"},
                                               {122, "Z"},
                                               {273, "UpArrow"},
                                               {293, "F12"},
                                               {306, "LeftControl"},
                                               {323, "Mouse0"},
                                               {325, "Mouse2"},
                                               {0, ""},
                                               {-7, ""},
                                               {9999, ""}};
  for (const auto& [code, name] : known)
    EXPECT_EQ(KeyName(static_cast<KeyCode>(code)), name) << code;
  EXPECT_TRUE(std::ranges::is_sorted(AllKeys()));
}

TEST_F(InputTest, AFlickWithinOneFrameIsSeenFromWhereItBeganToWhereItEnded) {
  input.MoveMouse({10, 10});
  input.PressKey(KeyCode::Mouse0);
  input.MoveMouse({50, 10});
  input.ReleaseKey(KeyCode::Mouse0);
  input.MoveMouse({90, 10});

  // A press and its release must not share a frame, or the tap would go unseen. The first frame
  // stops at the press, at x = 10; the second takes the move and release, at x = 50; the last
  // move, to 90, waits for the third.
  EXPECT_THAT(StepPhases(), ElementsAre(Began));
  EXPECT_TRUE(input.KeyDown(KeyCode::Mouse0));
  EXPECT_EQ(input.MousePosition().x, 10);
  EXPECT_THAT(StepPhases(), ElementsAre(Ended));
  EXPECT_TRUE(input.KeyUp(KeyCode::Mouse0));
  EXPECT_EQ(input.Touches()[0].position.x, 50);
  EXPECT_THAT(StepPhases(), ElementsAre());
  EXPECT_EQ(input.MousePosition().x, 90);
}

TEST_F(InputTest, OnlyTheFirstFingerActsAsTheMouse) {
  input.PutFinger(1, {10, 10});
  EXPECT_THAT(StepPhases(), ElementsAre(Began));
  input.PutFinger(2, {500, 10});
  EXPECT_THAT(StepPhases(), ElementsAre(Stationary, Began));
  // Putting down a finger that is already down counts as moving it. Finger 2 is lifted in the same
  // frame, and its Ended touch is still listed there.
  input.PutFinger(1, {20, 10});
  input.LiftFinger(2);
  EXPECT_THAT(StepPhases(), ElementsAre(Moved, Ended));
  EXPECT_EQ(input.MousePosition().x, 20);
  EXPECT_TRUE(input.KeyHeld(KeyCode::Mouse0));
}

TEST_F(InputTest, LosingTheWindowsFocusLetsGoOfEverything) {
  input.PressKey(KeyCode::Q);
  input.PressKey(KeyCode::Mouse0);
  input.ReleaseEverything();
  // The press and the forced release came in one frame, yet they are still spread over two, like
  // an ordinary tap.
  EXPECT_THAT(StepPhases(), ElementsAre(Began));
  EXPECT_THAT(StepPhases(), ElementsAre(Ended));
  EXPECT_TRUE(input.KeyUp(KeyCode::Q));
}

TEST_F(InputTest, WindowEventsArriveInPixelsWithYUpAndByTheKeysOfAnyLayout) {
  SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
  SDL_Window* window = SDL_CreateWindow("", 0, 0, 640, 360, 0);
  ASSERT_TRUE(window) << SDL_GetError();
  Use<Screen>() = {1280, 720};
  SdlInput translator(window);

  translator.Translate(
      world,
      {.button = {.type = SDL_MOUSEBUTTONDOWN, .button = SDL_BUTTON_RIGHT, .x = 160, .y = 90}});
  // A Latin letter in sym wins over the key's place, so scancode Q with 'a' is A. Where sym is no
  // usable key, as with the apostrophe or the Cyrillic letter, the scancode decides, giving Alpha4
  // and W.
  const SDL_Keysym keys[] = {{.scancode = SDL_SCANCODE_Q, .sym = 'a'},   // French A
                             {.scancode = SDL_SCANCODE_4, .sym = '\''},  // French digit row
                             {.scancode = SDL_SCANCODE_W, .sym = U'ц'},  // Russian
                             {.scancode = SDL_SCANCODE_KP_ENTER, .sym = SDLK_KP_ENTER}};
  for (const SDL_Keysym& key : keys)
    translator.Translate(world, {.key = {.type = SDL_KEYDOWN, .keysym = key}});
  world.Step();
  SDL_DestroyWindow(window);
  SDL_Quit();

  // The window is 640 by 360 but the screen 1280 by 720, so x doubles to 320, and y = 90 from the
  // top becomes 720 - 180 = 540 from the bottom. Keys are listed by key number and not by time:
  // the mouse button went down first and comes last.
  EXPECT_EQ(input.MousePosition(), (Vec2{320, 540}));
  EXPECT_THAT(input.KeysDown(), ElementsAre(KeyCode::Return, KeyCode::Alpha4, KeyCode::A,
                                            KeyCode::W, KeyCode::Mouse1));
}

}  // namespace
}  // namespace tharn
