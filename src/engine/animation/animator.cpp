/*
 * Steps an object's layered animation states through time, fires their events and writes the
 * resulting pose onto the object. A step first lets switches move layers to other states, then
 * spends the elapsed time on each layer, then shows the pose; for each property the highest layer
 * that drives it wins. Layers point into the shared set, so swapping the set has to restart them.
 * Events run in the middle of a step and may play other states or swap the set, which the start
 * counters reveal.
 */
#include "engine/animation/animator.h"

#include "engine/render/draw_group.h"
#include "engine/render/image.h"
#include "engine/scene/world.h"

namespace tharn {
namespace {

// Ends a step through clips of no length that lead to one another, or at an infinite speed.
constexpr int kMostClipsInAStep = 1000;

// Gives a world's animators their turn in each frame.
class AnimationPass {
 public:
  explicit AnimationPass(World& world) {
    world.EachFrame(Phase::Animation, [&world] {
      const std::vector<Component*>& animators = world.IndexOf<Animator>();
      // By index, because events add animators; those wait for the next frame.
      for (std::size_t i = 0, count = animators.size(); i < count; ++i) {
        auto& animator = static_cast<Animator&>(*animators[i]);
        // Checked at each turn rather than beforehand, since the events of an earlier animator can
        // change the answer.
        if (!animator.IsLive() || animator.IsDying()) continue;
        animator.Advance(animator.realTime ? world.clock.realDelta : world.clock.delta);
      }
    });
  }
};

// Frames do not count as tracks, because ShowFrame handles them without looking at hasTracks_.
bool HasTracks(const AnimationClip& clip) {
  return !(clip.offset.Empty() && clip.rotation.Empty() && clip.scale.Empty() &&
           clip.tint.Empty() && clip.opacity.Empty());
}

// Looks up by view first, so that a string is built only for a name that is new to the map.
template <class Map>
void Assign(Map& map, std::string_view name, typename Map::mapped_type value) {
  if (const auto found = map.find(name); found != map.end()) {
    found->second = value;
  } else {
    map.emplace(name, value);
  }
}

}  // namespace

Animator::Animator(SharedAnimationSet set) : set_(std::move(set)) { Restart(); }

// The layers point into the old set, so Restart has to follow the swap before anything reads them.
// Floats and switches are kept.
void Animator::SetAnimations(SharedAnimationSet set) {
  set_ = std::move(set);
  Restart();
  ShowPose();
}

bool Animator::Has(std::string_view state) const { return set_ && set_->states.contains(state); }

void Animator::Play(std::string_view state) {
  if (Start(state)) ShowPose();
}

// The view points at the name inside the set, so it must not be held beyond the life of that set.
std::string_view Animator::Playing(AnimationLayer layer) const {
  const Playback& playback = layers_[static_cast<std::size_t>(layer)];
  return playback.state ? *playback.name : std::string_view();
}

float Animator::Progress(AnimationLayer layer) const {
  return layers_[static_cast<std::size_t>(layer)].progress;
}

void Animator::SetFloat(std::string_view name, float value) { Assign(floats_, name, value); }

float Animator::GetFloat(std::string_view name) const {
  const auto found = floats_.find(name);
  // An unset float reads as 1, so a state whose speed parameter was never set runs at its normal
  // rate.
  return found == floats_.end() ? 1 : found->second;
}

void Animator::SetBool(std::string_view name, bool value) {
  Assign(switches_, name, value ? Switch::On : Switch::Off);
}

// Shares its map with the bools, so it replaces a bool of the same name. It stays set until a
// transition uses it up, however many steps that takes.
void Animator::SetTrigger(std::string_view name) { Assign(switches_, name, Switch::Once); }

void Animator::Advance(float seconds) {
  if (!set_) return;
  // All layers change state before any moves on, so a state entered here already gets this step's
  // time.
  for (Playback& playback : layers_) FollowTransitions(playback);
  for (Playback& playback : layers_) AdvanceLayer(playback, seconds * speed);
  ShowPose();
}

void Animator::OnShow() {
  GetWorld().Use<AnimationPass>();
  ShowPose();
}

void Animator::OnHide() {
  // Being disabled only pauses. Starting over here rather than when shown lets the object be
  // given another state while it is hidden.
  if (!IsShown()) Restart();
}

void Animator::Restart() {
  // The counter goes on rather than back to zero, so that a FireEvents still running notices the
  // restart.
  for (Playback& playback : layers_) playback = {.starts = playback.starts + 1};
  if (set_) Start(set_->initial);
}

// Puts a state at its beginning on the layer that the state names, which need not be the caller's.
// An unknown name changes nothing. It does not show the pose; that is left to the callers.
bool Animator::Start(std::string_view name) {
  if (!set_) return false;
  const auto found = set_->states.find(name);
  if (found == set_->states.end()) return false;
  const AnimationState& state = found->second;
  const AnimationClip& clip = state.clip;
  Playback& playback = layers_[static_cast<std::size_t>(state.layer)];
  // The counter is left alone too, so an event that plays its own running loop does not cut the
  // step short.
  if (clip.loop && playback.state == &state) return true;

  const bool inStride = clip.loop && playback.state && playback.state->clip.loop &&
                        playback.state->clip.seconds == clip.seconds;
  playback = {&found->first, &state, inStride ? playback.progress : 0, 0, playback.starts + 1};
  // Skips events that a kept phase has already passed. At progress 0.5 one at 0.2 is skipped,
  // while one at exactly 0.5 is still to fire.
  while (playback.nextEvent < clip.events.size() &&
         clip.events[playback.nextEvent].at < playback.progress) {
    ++playback.nextEvent;
  }
  // Above the base, a state with no length and no events just empties its layer, so that the
  // layers below show through.
  if (state.layer != AnimationLayer::Base && clip.seconds <= 0 && clip.events.empty())
    playback.state = nullptr;
  // Never goes back to false: once the clips with tracks have ended, ShowTracks must still run to
  // put the resting values back.
  hasTracks_ = hasTracks_ || HasTracks(clip);
  return true;
}

// Takes the first transition whose switch is set, and at most one in a step. A trigger is used up
// even if its target is unknown, and a later layer waiting for the same trigger no longer sees it.
void Animator::FollowTransitions(Playback& playback) {
  if (!playback.state) return;
  for (const auto& [parameter, to] : playback.state->transitions) {
    const auto found = switches_.find(parameter);
    if (found == switches_.end() || found->second == Switch::Off) continue;
    if (found->second == Switch::Once) found->second = Switch::Off;
    Start(to);
    return;
  }
}

void Animator::AdvanceLayer(Playback& playback, float seconds) {
  for (int clips = 0; playback.state && seconds > 0 && clips < kMostClipsInAStep; ++clips) {
    const AnimationState& state = *playback.state;
    const float rate = state.speedParameter.empty() ? 1 : GetFloat(state.speedParameter);
    // The negated test also stops on a rate that is not a number. Progress stays at 1 when a base
    // state has ended with nothing to follow, which holds its last pose.
    if (!(rate > 0) || playback.progress >= 1) return;

    // With a clip of 2 s at progress 0.75 and rate 1, 0.5 s are left. A step of 0.8 s reaches the
    // end and carries 0.3 s into whatever follows. A clip of no length has 0 s left, so the
    // division by its length below is never reached.
    const float untilEnd = (1 - playback.progress) * state.clip.seconds / rate;
    playback.progress =
        seconds >= untilEnd ? 1 : playback.progress + seconds * rate / state.clip.seconds;
    seconds -= untilEnd;
    // If an event has started something else here, the rest of the step is dropped and the new
    // state begins to move in the next one.
    if (!FireEvents(playback) || playback.progress < 1) return;
    Finish(playback);
  }
}

void Animator::Finish(Playback& playback) {
  const AnimationState& state = *playback.state;
  if (state.clip.loop && state.clip.seconds > 0) {
    playback.progress = 0;
    playback.nextEvent = 0;
    return;
  }
  // Cleared before the next state starts, since that one may take this same layer. The base keeps
  // its ended state, and with it the last pose.
  if (state.layer != AnimationLayer::Base) playback.state = nullptr;
  if (!state.next.empty()) Start(state.next);
}

// False when an event has played something else on this layer.
bool Animator::FireEvents(Playback& playback) {
  const std::vector<AnimationEvent>& events = playback.state->clip.events;
  // The counter, unlike the state pointer, also changes when an event plays the same state over
  // again.
  const unsigned starts = playback.starts;
  while (playback.nextEvent < events.size() && events[playback.nextEvent].at <= playback.progress) {
    const SharedAnimationSet keptAlive = set_;  // the event may swap the set that it is in
    // The index moves on before the call, so an event that calls Advance does not find itself
    // still due.
    const AnimationEvent& event = events[playback.nextEvent++];
    GetWorld().Guard(*this, [&] { event.fire(Self()); });
    // Must come before the loop looks at the events again, because after a swap of sets they may
    // be gone.
    if (playback.starts != starts) return false;
  }
  return true;
}

void Animator::ShowPose() {
  ShowFrame();
  // An object that is still being built has no resting pose yet.
  if (hasTracks_ && IsLive()) ShowTracks();
}

void Animator::ShowFrame() {
  for (auto playback = layers_.rbegin(); playback != layers_.rend(); ++playback) {
    if (!playback->state || playback->state->clip.frames.empty()) continue;
    const auto& frames = playback->state->clip.frames;
    const int count = static_cast<int>(frames.size());
    if (!image_) image_ = Get<Image>();
    // With 4 frames, progress 0.5 shows frame 2. Progress 1 gives 4, which the clamp brings back
    // to the last frame, 3.
    if (image_) image_->sprite = frames[Clamp(ToInt(playback->progress * count), 0, count - 1)];
    return;
  }
}

void Animator::ShowTracks() {
  Object& self = Self();
  const Vec3 position = self.LocalPosition();
  self.SetLocalPosition(
      {Drive(&AnimationClip::offset, position_, position.XY(), std::plus()), position.z});
  self.SetLocalRotation(
      Drive(&AnimationClip::rotation, rotation_, self.LocalRotation(), std::plus()));
  self.SetLocalScale(Drive(&AnimationClip::scale, scale_, self.LocalScale(), std::multiplies()));

  const Ref<Drawable> drawable = Get<Drawable>();
  const Ref<DrawGroup> group = Get<DrawGroup>();
  if (drawable)
    drawable->color = Drive(&AnimationClip::tint, tint_, drawable->color, std::multiplies());
  if (float* opacity = group ? &group->opacity : drawable ? &drawable->opacity : nullptr) {
    *opacity = Drive(&AnimationClip::opacity, opacity_, *opacity, std::multiplies());
  }
}

// Combines the resting value with the highest layer that has this track. With a resting scale of 2
// and a track at 1.5 it writes 3; next time it finds 3, knows it for its own and starts from 2
// again, where otherwise the scale would grow to 4.5. If someone has set 5 meanwhile, 5 becomes
// the resting value.
template <class T, class Combine>
T Animator::Drive(Track<T> AnimationClip::* track, std::optional<Driven<T>>& driven, T value,
                  Combine combine) {
  // A value other than the one written last was set by someone else, and is the new resting one.
  const T rest = driven && driven->written == value ? driven->rest : value;
  driven.reset();
  for (auto playback = layers_.rbegin(); playback != layers_.rend(); ++playback) {
    if (!playback->state || (playback->state->clip.*track).Empty()) continue;
    driven = {rest, combine(rest, (playback->state->clip.*track).At(playback->progress))};
    return driven->written;
  }
  // No layer drives the property now, so it returns to rest and the last written value is
  // forgotten.
  return rest;
}

}  // namespace tharn
