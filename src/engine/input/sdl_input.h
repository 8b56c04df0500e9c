// Passes a window's events on to a world's Input, and the text focus and clipboard back.
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "base/vec.h"

struct SDL_Window;
union SDL_Event;

namespace tharn {

class Input;
class World;

class SdlInput {
 public:
  explicit SdlInput(SDL_Window* window);

  // Ignores events that are not input.
  void Translate(World& world, const SDL_Event& event);
  // Once a frame, after the world's step.
  void Sync(World& world);

 private:
  // Windows are measured in points, screens in pixels.
  Vec2 WindowSize() const;
  void TranslateKey(Input& input, const SDL_Event& event);
  void TranslateFinger(Input& input, const SDL_Event& event, Vec2 position);

  SDL_Window* window_;
  std::map<int64_t, int> fingers_;
  int lastFinger_ = 0;
  std::string clipboard_;
};

}  // namespace tharn
