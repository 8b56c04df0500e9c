// What an Animator can play: clips, gathered under the names of states.
//
//   auto set = std::make_shared<AnimationSet>();
//   set->initial = "idle";
//   set->states["idle"] = {.clip = ClipOf("figure/Diana/idleE")};
//   set->states["attack"] = {.clip = ClipOf("figure/Diana/attackE", 0.5f),
//                            .layer = AnimationLayer::Action, .speedParameter = "castAnimSpeed"};
//   set->states["attack_stop"] = {.layer = AnimationLayer::Action};
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/color.h"
#include "base/vec.h"
#include "engine/animation/track.h"

namespace tharn {

class Object;
struct Sprite;
struct SpriteSequence;

struct AnimationEvent {
  float at = 0;                       // a share of the clip, from 0 to 1
  std::function<void(Object&)> fire;  // is given the animator's object
};

struct AnimationClip {
  float seconds = 0;
  bool loop = false;

  // Shown by the object's Image, evenly spaced. A null frame shows nothing.
  std::vector<const Sprite*> frames{};

  // These work on top of what the object has, and are undone when another clip takes over.
  Track<Vec2> offset{};     // added to the local position
  Track<float> rotation{};  // degrees, added
  Track<Vec2> scale{};      // multiplies
  Track<Color> tint{};      // multiplies the colour of the object's drawable
  Track<float> opacity{};   // multiplies that of the object's DrawGroup, or else of its drawable

  std::vector<AnimationEvent> events{};  // in order
};

// A baked sequence as a clip, in its own time unless `seconds` is given.
AnimationClip ClipOf(const SpriteSequence& sequence, float seconds = 0);
// The same by name. A missing sequence is logged and gives a clip without frames.
AnimationClip ClipOf(std::string_view sequenceName, float seconds = 0);

// A later layer covers the earlier ones. Action and Hit are overlays: they end with their clip.
enum class AnimationLayer { Base, Action, Hit };

struct AnimationState {
  // Leaves for another state while a bool is set, or once on a trigger.
  struct Transition {
    std::string parameter;
    std::string to;
  };

  AnimationClip clip{};  // an overlay with an empty clip just clears its layer
  AnimationLayer layer = AnimationLayer::Base;
  std::string speedParameter{};  // a float that multiplies its speed; 1 until it is set
  std::string next{};            // follows a clip that ends; without it Base holds the last pose
  std::vector<Transition> transitions{};
};

struct AnimationSet {
  std::string initial{};  // plays when the set is given or its object is shown anew
  std::map<std::string, AnimationState, std::less<>> states{};
};

// Sets are built once and shared. To change one clip, copy the set.
using SharedAnimationSet = std::shared_ptr<const AnimationSet>;

// A set that just plays one clip, as the state "play".
SharedAnimationSet SetOf(AnimationClip clip);

}  // namespace tharn
