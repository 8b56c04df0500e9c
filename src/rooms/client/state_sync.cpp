#include "rooms/client/state_sync.h"

namespace tharn::rooms {
namespace {

constexpr int kSendsPerChange = 2;
constexpr int kTicksPerRefresh = 20;
// Two ticks: the next position normally arrives half-way, so one that is late or lost causes no
// stop.
constexpr float kGlideSeconds = 2 * kTickSeconds;
// A copy this far behind was not walking there.
constexpr float kSnapDistance = 8;

}  // namespace

template <class T>
bool StateSync::Sent<T>::IsDue(T current, bool refresh) {
  if (!IsFinite(current)) return false;
  if (value != current) {
    value = std::move(current);
    repeatsLeft = kSendsPerChange;
  }
  if (repeatsLeft == 0 && !refresh && ++quietTicks < kTicksPerRefresh) return false;
  repeatsLeft = std::max(0, repeatsLeft - 1);
  quietTicks = 0;
  return true;
}

bool StateSync::Teleport(Vec3 position, bool isOwner) {
  if (!mover_) return false;
  mover_->SetPosition(position);
  StopGliding();
  if (isOwner) teleports_ = (teleports_ + 1) % kTeleportCycle;
  return true;
}

std::optional<ViewState> StateSync::Changes(ViewId view, Values record, bool refresh) {
  ViewState state{.view = view, .teleports = teleports_};
  if (mover_ && position_.IsDue(mover_->Position().XY(), refresh)) state.position = position_.value;
  if (record.empty()) {
    record_ = {};
  } else if (record_.IsDue(std::move(record), refresh)) {
    state.record = *record_.value;
  }
  if (!state.position && state.record.empty()) return std::nullopt;
  return state;
}

void StateSync::ReceivePosition(Vec2 position, uint8_t teleports) {
  if (!mover_) return;
  // Until the first position a copy stands where the object was created, which may be long ago.
  const bool jumps = !heardPosition_ || teleports != teleports_ ||
                     Distance(mover_->Position().XY(), position) > kSnapDistance;
  if (jumps) {
    Place(position);
    StopGliding();
  } else if (position != destination_ || glideLeft_ == 0) {
    glideLeft_ = kGlideSeconds;
  }
  heardPosition_ = true;
  teleports_ = teleports;
  destination_ = position;
}

void StateSync::Glide(float seconds) {
  if (glideLeft_ == 0 || !mover_) return;
  Place(seconds >= glideLeft_ ? destination_
                              : Lerp(mover_->Position().XY(), destination_, seconds / glideLeft_));
  glideLeft_ = std::max(0.f, glideLeft_ - seconds);
}

void StateSync::Place(Vec2 position) { mover_->SetPosition({position, mover_->Position().z}); }

}  // namespace tharn::rooms
