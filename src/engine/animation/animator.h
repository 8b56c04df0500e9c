// Plays the states of an AnimationSet on its own object.
#pragma once

#include <array>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "engine/animation/animation_set.h"
#include "engine/scene/component.h"

namespace tharn {

class Image;

// Runs on game time, with or without a window. Disabling it freezes the pose.
class Animator : public Component {
 public:
  Animator() = default;
  explicit Animator(SharedAnimationSet set);

  float speed = 1;        // 0 freezes
  bool realTime = false;  // goes on while the game is paused

  // Starts the set's initial state, whose first pose shows at once. Null plays nothing.
  void SetAnimations(SharedAnimationSet set);
  const SharedAnimationSet& Animations() const { return set_; }
  bool Has(std::string_view state) const;

  // Starts a state on its layer; an unknown one is ignored. A loop that is playing goes on, and
  // one that replaces a loop of the same length keeps its phase, so a turn does not break stride.
  void Play(std::string_view state);

  // The state on a layer, empty when there is none, and how far it is from 0 to 1.
  std::string_view Playing(AnimationLayer layer = AnimationLayer::Base) const;
  float Progress(AnimationLayer layer = AnimationLayer::Base) const;

  void SetFloat(std::string_view name, float value);
  float GetFloat(std::string_view name) const;
  void SetBool(std::string_view name, bool value);
  void SetTrigger(std::string_view name);

  // Moves on by hand; each frame does this by itself. No event is lost, however long the step.
  void Advance(float seconds);

  void OnShow() override;
  void OnHide() override;

 private:
  struct Playback {
    const std::string* name = nullptr;
    const AnimationState* state = nullptr;
    float progress = 0;
    std::size_t nextEvent = 0;
    unsigned starts = 0;  // tells whether an event has played something else meanwhile
  };

  // A property that clips change on top of what others make of it.
  template <class T>
  struct Driven {
    T rest;
    T written;
  };

  enum class Switch { Off, On, Once };

  void Restart();
  bool Start(std::string_view state);
  void FollowTransitions(Playback& playback);
  void AdvanceLayer(Playback& playback, float seconds);
  void Finish(Playback& playback);
  bool FireEvents(Playback& playback);
  void ShowPose();
  void ShowFrame();
  void ShowTracks();
  template <class T, class Combine>
  T Drive(Track<T> AnimationClip::* track, std::optional<Driven<T>>& driven, T value,
          Combine combine);

  Ref<Image> image_;
  SharedAnimationSet set_;
  bool hasTracks_ = false;  // some clip that was played has; most only turn frames
  std::array<Playback, 3> layers_;
  std::map<std::string, float, std::less<>> floats_;
  std::map<std::string, Switch, std::less<>> switches_;

  std::optional<Driven<Vec2>> position_, scale_;
  std::optional<Driven<float>> rotation_, opacity_;
  std::optional<Driven<Color>> tint_;
};

}  // namespace tharn
