// A value in a manifest, seen with the recipe parameters and the moment of the animation that apply to it.
//   "$name"              stands for the parameter of that name, whatever its type
//   "a {name} b"         puts a parameter, or keyframes, into a text
//   "~0 1 0"             keyframes spread evenly over the animation
//   "~0 .2:1 0 out"      ... one of them at 20 %, with time running fast first ("in": slow first)
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "bake/image.h"

namespace tharn {
struct Json;
}

namespace tharn::bake {

class Node {
 public:
  using Parameters = std::vector<std::pair<std::string, Node>>;

  Node() = default;
  static Node Load(const std::filesystem::path& file);
  static Node Parse(std::string_view json);
  static Node Of(float number);
  static Node Of(std::string text);

  // False for a key that is not there. Reading such a node without a fallback throws with the key's name.
  explicit operator bool() const;
  Node operator[](std::string_view key) const;
  Node Item(size_t index) const;
  std::vector<Node> Items() const;
  Parameters Members() const;

  bool IsList() const;
  bool IsObject() const;
  bool IsText() const;

  float Number() const;
  float Number(float fallback) const { return *this ? Number() : fallback; }
  int Whole() const;
  int Whole(int fallback) const { return *this ? Whole() : fallback; }
  bool Flag(bool fallback = false) const;
  std::string Text() const;
  std::string Text(std::string fallback) const { return *this ? Text() : std::move(fallback); }
  // [x, y], or one number for both.
  Vec2 Pair() const;
  Vec2 Pair(Vec2 fallback) const { return *this ? Pair() : fallback; }
  // "#rgb", "#rgba", "#rrggbb" or "#rrggbbaa".
  Pixel Colour() const;
  Pixel Colour(Pixel fallback) const { return *this ? Colour() : fallback; }

  // Later parameters hide earlier ones of the same name.
  Node With(Parameters parameters) const;
  // Also sees the parameters of the caller, and its time.
  Node CalledFrom(const Node& caller) const;
  // Time runs from 0 to 1 over an animation.
  Node AtTime(float time) const;
  float Time() const { return time_; }

 private:
  struct Scope;

  Node Child(const Json* value, std::string_view key) const;
  Node Parameter(std::string_view name) const;
  [[noreturn]] void Refuse(std::string_view wanted) const;

  std::shared_ptr<const Json> value_;
  std::shared_ptr<const Scope> scope_;
  std::string key_;
  float time_ = 0;
};

// Colours along a line: ["#000", "#fff"] spreads them evenly, and "0.3 #f80" puts one at 30 %.
class Ramp {
 public:
  explicit Ramp(const Node& stops);
  Pixel At(float share) const;

 private:
  std::vector<std::pair<float, Pixel>> stops_;
};

}  // namespace tharn::bake
