/*
 * Opens an SDL window with a renderer and drives a world in it. For each frame Run waits for the
 * pacer, syncs the Screen, offers events to HandleEvent and then to SdlInput, steps the world, and
 * draws what FrameBuilder made of it through SdlCanvas. The world's Screen works both ways: wishes
 * for a size or full screen are written there, and SyncScreen carries them out and writes back
 * what the window really is. `fullScreen_` is the state that SDL last accepted.
 */
#include "engine/platform/window.h"

#include <SDL.h>

#include <cstdlib>
#include <stdexcept>

#include "base/log.h"
#include "engine/input/sdl_input.h"
#include "engine/platform/app_life.h"
#include "engine/platform/frame_pacer.h"
#include "engine/render/camera.h"
#include "engine/render/frame_builder.h"
#include "engine/render/sdl_canvas.h"
#include "engine/scene/world.h"

namespace tharn {
namespace {

constexpr int kSmallestWidth = 640;
constexpr int kSmallestHeight = 360;
constexpr float kShareOfDesktop = 0.85f;
constexpr int kUsualRefreshRate = 60;

[[noreturn]] void Fail(std::string_view what) {
  throw std::runtime_error(fmt::format("{}: {}", what, SDL_GetError()));
}

std::shared_ptr<void> StartVideo() {
  SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
  SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
  // Asking SDL would only add the complaints of each display system that it tries.
  const bool chosen = SDL_GetHint(SDL_HINT_VIDEODRIVER);
  // A driver named by the hint, or by the environment variable of the same name, skips this check
  // and the one below, so a run on the dummy driver has to be asked for.
  if (!chosen && !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
    throw std::runtime_error("There is no display to open a window on (DISPLAY is not set)");
  }
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) Fail("There is no display to open a window on");
  // A shared_ptr calls its deleter even for a null pointer, so the video subsystem is also shut
  // down when the check below throws.
  const std::shared_ptr<void> video(nullptr, [](void*) { SDL_QuitSubSystem(SDL_INIT_VIDEO); });

  // With no display SDL falls back on a driver that shows nothing, and the game would run unseen.
  const std::string_view driver = SDL_GetCurrentVideoDriver();
  if ((driver == "offscreen" || driver == "dummy") && !chosen) {
    throw std::runtime_error("There is no display to open a window on");
  }
  return video;
}

SDL_Point SizeFor(const WindowOptions& options) {
  // Both sides must be given; a width alone is ignored.
  if (options.width > 0 && options.height > 0) return {options.width, options.height};
  // These bounds stand if SDL cannot tell the real ones.
  SDL_Rect desktop{0, 0, 1280, 720};
  SDL_GetDisplayUsableBounds(0, &desktop);
  // Counting in whole steps keeps the ratio exact: a usable 1920 by 1080 gives 0.85 * 120 = 102
  // steps, a window of 1632 by 918.
  const int step = ToInt(kShareOfDesktop * std::min(desktop.w / 16.f, desktop.h / 9.f));
  return {16 * step, 9 * step};
}

double Now() { return SDL_GetTicks64() / 1000.0; }

bool IsFullScreenKey(const SDL_Keysym& key) {
  return key.sym == SDLK_F11 || (key.sym == SDLK_RETURN && (key.mod & KMOD_ALT));
}

}  // namespace

Window::Window(const WindowOptions& options)
    : video_(StartVideo()),
      builder_(std::make_unique<FrameBuilder>()),
      fullScreen_(options.fullScreen) {
  const SDL_Point size = SizeFor(options);
  // Hidden at first, because SDL makes the window anew when the renderer wants OpenGL.
  const Uint32 flags = SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI |
                       (fullScreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
  SDL_Window* window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                        SDL_WINDOWPOS_CENTERED, size.x, size.y, flags);
  if (!window) Fail("The window could not be opened");
  window_.reset(window, SDL_DestroyWindow);
  OpenRenderer();
  // A window asked for at 320 by 200 gets that as its minimum, rather than being forced up to 640
  // by 360.
  SDL_SetWindowMinimumSize(window, std::min(size.x, kSmallestWidth),
                           std::min(size.y, kSmallestHeight));
  if (options.icon) SetIcon(*options.icon);
  SDL_ShowWindow(window);
}

// Defined here because the unique_ptr members need the complete SdlCanvas and FrameBuilder.
// Members die in reverse order, so the canvas goes before its renderer, then the window, then
// SDL's video.
Window::~Window() = default;

void Window::OpenRenderer() {
  SDL_Renderer* renderer =
      SDL_CreateRenderer(window_.get(), -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (!renderer) {
    Log::Warning("Drawing in software: {}", SDL_GetError());
    renderer = SDL_CreateRenderer(window_.get(), -1, SDL_RENDERER_SOFTWARE);
  }
  if (!renderer) Fail("Nothing can be drawn in the window");
  // The canvas works on this raw pointer, so `renderer_` must own it for longer than the canvas
  // lives.
  renderer_.reset(renderer, SDL_DestroyRenderer);
  canvas_ = std::make_unique<SdlCanvas>(renderer);
}

void Window::SetIcon(const Sprite& icon) {
  try {
    Bitmap page = LoadPng(icon.page->file);
    // The surface below reads straight from the page's memory, so a sprite that reaches past the
    // page must be turned away first.
    if (!Rect{{}, Vec2(page.width, page.height)}.Contains(icon.Texels())) return;
    // The surface starts at the sprite's corner and takes the whole page's width as its pitch, so
    // each row skips the neighbouring sprites. It copies nothing, and `page` has to outlive it;
    // SDL makes its own copy for the icon.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        &page.At(ToInt(icon.corner.x), ToInt(icon.corner.y)), ToInt(icon.pixels.x),
        ToInt(icon.pixels.y), 32, page.width * sizeof(Rgba), SDL_PIXELFORMAT_RGBA32);
    SDL_SetWindowIcon(window_.get(), surface);
    SDL_FreeSurface(surface);
  } catch (const std::runtime_error& error) {
    Log::Warning("The window has no icon: {}", error.what());
  }
}

void Window::Run(World& world) {
  const World::Scope scope(world);
  AppLife& life = world.Use<AppLife>();
  const auto setPaused = [&](bool paused) {
    world.Guard("a pause's listeners", [&] { life.SetPaused(paused); });
  };
  world.Use<Screen>().fullScreen = fullScreen_;
  ExpectedPages& expected = world.Use<ExpectedPages>();
  SdlInput input(window_.get());
  FramePacer pacer;
  while (!life.IsQuitting()) {
    // The rest comes first, so that the input is as fresh as can be when the frame is shown.
    const FramePacer::Tick tick = pacer.EndFrame(IsVisible() ? RefreshRate() : kUsualRefreshRate);
    // Pausing and resuming at once lets the listeners handle the gap like an ordinary pause, while
    // the game goes on.
    if (tick.machineSlept) {
      setPaused(true);
      setPaused(false);
    }
    SyncScreen(world);
    for (SDL_Event event; SDL_PollEvent(&event);) {
      if (event.type == SDL_APP_WILLENTERBACKGROUND) setPaused(true);
      if (event.type == SDL_APP_DIDENTERFOREGROUND) setPaused(false);
      if (!HandleEvent(world, event)) input.Translate(world, event);
    }
    // Events are polled before this check, so a paused game still hears of its return to the
    // foreground or a request to quit. The pacer at the top of the loop also runs while paused.
    if (life.IsPaused()) continue;

    world.Step(tick.seconds);
    input.Sync(world);
    // A minimized game goes on stepping; only the drawing is left out.
    if (!IsVisible()) continue;
    // The exchange empties the list, so a page is announced to the canvas once for each time it
    // was added.
    for (const AtlasPage* page : std::exchange(expected.pages, {})) canvas_->Expect(page, Now());
    canvas_->Draw(builder_->Build(world), builder_->Glyphs(), Now(),
                  SdlCanvas::Wait::ForLargePictures);
    SDL_RenderPresent(renderer_.get());
  }
}

Bitmap Window::Capture(World& world) {
  SyncScreen(world);
  // Nothing is presented before the pixels are read, since SDL leaves the back buffer undefined
  // after a present. The canvas waits for all pictures here, where Run waits only for large ones.
  canvas_->Draw(builder_->Build(world), builder_->Glyphs(), Now(), SdlCanvas::Wait::ForAll);
  const Screen& screen = world.Use<Screen>();
  Bitmap picture(screen.width, screen.height);
  if (SDL_RenderReadPixels(renderer_.get(), nullptr, SDL_PIXELFORMAT_RGBA32, picture.pixels.data(),
                           picture.width * sizeof(Rgba)) != 0) {
    Fail("The window's picture could not be read");
  }
  return picture;
}

// True when the event was the window's alone, and the game should not see it.
bool Window::HandleEvent(World& world, const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT:
      world.Use<AppLife>().Quit();
      return true;
    case SDL_RENDER_DEVICE_RESET:
      // SDL's textures are lost with the device, so the canvas is built anew on the same renderer.
      canvas_ = std::make_unique<SdlCanvas>(renderer_.get());
      return true;
    case SDL_WINDOWEVENT:
      // Syncing at once lets the events still in the queue be translated against the new size. The
      // event goes on to the input as well.
      if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) SyncScreen(world);
      return false;
    case SDL_KEYDOWN:
      if (!IsFullScreenKey(event.key.keysym)) return false;
      // This only records the wish; SyncScreen switches on the next frame. Repeats are swallowed,
      // so holding the key does not flip back and forth.
      if (!event.key.repeat) world.Use<Screen>().fullScreen = !fullScreen_;
      return true;
    default:
      return false;
  }
}

void Window::SyncScreen(World& world) {
  Screen& screen = world.Use<Screen>();
  if (screen.fullScreen != fullScreen_) {
    if (SDL_SetWindowFullscreen(window_.get(),
                                screen.fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0) {
      fullScreen_ = screen.fullScreen;
    }
    // If SDL refused the switch, this withdraws the wish, which would otherwise be tried again
    // every frame.
    screen.fullScreen = fullScreen_;
  }
  if (screen.wantedWidth > 0 && screen.wantedHeight > 0 && !fullScreen_) {
    SDL_SetWindowSize(window_.get(), screen.wantedWidth, screen.wantedHeight);
  }
  // Cleared even when full screen kept the size from being applied, so an old wish neither takes
  // effect later nor undoes a resize by the player.
  screen.wantedWidth = screen.wantedHeight = 0;
  if (SDL_DisplayMode mode;
      SDL_GetCurrentDisplayMode(SDL_GetWindowDisplayIndex(window_.get()), &mode) == 0) {
    screen.displayWidth = mode.w;
    screen.displayHeight = mode.h;
  }
  int width = 0, height = 0;
  // A failed call or an empty size leaves the last good size in place, so nothing downstream sees
  // zero.
  if (SDL_GetRendererOutputSize(renderer_.get(), &width, &height) == 0 && width > 0 && height > 0) {
    screen.width = width;
    screen.height = height;
  }
}

bool Window::IsVisible() const {
  return !(SDL_GetWindowFlags(window_.get()) & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN));
}

int Window::RefreshRate() const {
  SDL_DisplayMode mode{};
  SDL_GetCurrentDisplayMode(SDL_GetWindowDisplayIndex(window_.get()), &mode);
  // SDL gives 0 for an unknown rate, and a failed call leaves the zeroed mode, so both yield 60. A
  // 144 Hz display gives 144, a 50 Hz one 60.
  return std::max(mode.refresh_rate, kUsualRefreshRate);
}

}  // namespace tharn
