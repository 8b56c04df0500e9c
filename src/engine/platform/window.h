// The game's window, and the main loop that runs a world in it.
//
//   Window window({.title = "Tharn"});
//   World world;
//   ...
//   window.Run(world);
#pragma once

#include <memory>
#include <string>

#include "engine/render/bitmap.h"

struct SDL_Renderer;
struct SDL_Window;
union SDL_Event;

namespace tharn {

class FrameBuilder;
class SdlCanvas;
class World;
struct Sprite;

struct WindowOptions {
  std::string title;
  // In the desktop's points. At 0 the window takes most of the desktop, at 16:9.
  int width = 0;
  int height = 0;
  bool fullScreen = false;
  const Sprite* icon = nullptr;
};

class Window {
 public:
  // Throws std::runtime_error, with a sentence for the player, when there is no display.
  explicit Window(const WindowOptions& options);
  ~Window();

  // Steps and draws the world until the window is closed or its AppLife is told to quit. Keeps
  // the world's Screen up to date. F11 and Alt+Return switch to full screen and back.
  void Run(World& world);

  // What this window's renderer makes of the world. Tests without a display have TakeScreenshot.
  Bitmap Capture(World& world);

 private:
  void OpenRenderer();
  void SetIcon(const Sprite& icon);
  bool HandleEvent(World& world, const SDL_Event& event);
  void SyncScreen(World& world);
  bool IsVisible() const;
  int RefreshRate() const;

  // In the order that they depend on one another.
  std::shared_ptr<void> video_;
  std::shared_ptr<SDL_Window> window_;
  std::shared_ptr<SDL_Renderer> renderer_;
  std::unique_ptr<SdlCanvas> canvas_;
  std::unique_ptr<FrameBuilder> builder_;
  bool fullScreen_ = false;
};

}  // namespace tharn
