// Finds things on the screen the way a player does, and says why one cannot be reached.
#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/scene/component.h"

namespace tharn {

struct DriverError : std::runtime_error {
  using runtime_error::runtime_error;
};

// Every text on the screen, without tags, in the order of creation. These need a current world.
std::vector<std::string> VisibleTexts();
// Texts that leave their box, are cut off by the screen's edge or have shrunk past reading.
std::vector<std::string> BadlySetTexts();

// The whole text that something shows, else an object's name; or the thing itself.
class Target {
 public:
  Target(const char* words) : words_(words) {}
  Target(std::string words) : words_(std::move(words)) {}
  Target(Object& object) : object_(object), words_(object.Path()) {}
  Target(Component& component) : Target(component.Self()) {}
  template <class T>
  Target(const Ref<T>& thing) : Target(*thing) {}

  // The same, but only at or below an object of that name: `Target("Yes").In("Mute music")`.
  Target In(std::string ancestorName) const;

  // Shown ones only, whether or not they are in view.
  std::vector<Ref<Object>> Matches() const;
  // The screen point of the first match that the pointer can operate. With `anyHit` it is enough
  // that the match is in view, as for a place to drop something. Throws DriverError.
  Vec2 Aim(bool anyHit = false) const;

 private:
  Ref<Object> object_;
  std::string words_;
  std::optional<std::string> within_;
};

}  // namespace tharn
