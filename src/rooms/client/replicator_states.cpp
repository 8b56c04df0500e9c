// State ticks: what the owners send, and what the copies do with it.
#include "base/log.h"
#include "engine/scene/world.h"
#include "rooms/client/client.h"
#include "rooms/client/connection.h"
#include "rooms/client/replicator.h"
#include "rooms/client/state_sync.h"
#include "rooms/protocol/codec.h"

namespace tharn::rooms {

void Replicator::SendStates() {
  const double now = world_.clock.realTime;
  if (now < nextTick_) return;
  // With nextTick_ at 10.00, a frame at 10.02 sets 10.05 and keeps the pace, while one at 10.30
  // sets 10.30, so missed ticks are not made up in a burst.
  nextTick_ = std::max(nextTick_ + kTickSeconds, now);
  // Returns before refreshAll_ is cleared, so a refresh asked for while alone is still owed when
  // somebody joins.
  if (!client_.InRoom() || client_.PlayerCount() < 2) return;
  const bool refresh = std::exchange(refreshAll_, false);

  States batch;
  size_t batchBytes = 0;
  const auto flush = [&] {
    if (!batch.views.empty() && !connection_.Send(std::exchange(batch, {}), Delivery::Unreliable)) {
      Log::Warning("Rooms: a state record is too large to send");
    }
    batchBytes = 0;
  };
  for (const Ref<View>& view : world_.FindAll<View>(Search::All)) {
    if (!IsInRoom(*view) || !IsMine(*view)) continue;
    Values record;
    Stream(*view, StateStream::Writing(record));
    std::optional<ViewState> state = view->sync_->Changes(view->id_, std::move(record), refresh);
    if (!state) continue;
    const size_t bytes = EncodedSizeBound(*state);
    // Checked before adding, so a state that is over the limit by itself still goes out, alone in
    // its batch.
    if (batchBytes + bytes > kMaxStateMessageBytes) flush();
    batch.views.push_back(std::move(*state));
    batchBytes += bytes;
  }
  flush();
}

void Replicator::Receive(const States& states) {
  for (const ViewState& state : states.views) {
    const Ref<View> view = Find(state.view);
    // A state can arrive for a view that has since become this client's, and must not move it.
    if (!view || !IsInRoom(*view) || IsMine(*view)) continue;
    if (state.position) view->sync_->ReceivePosition(*state.position, state.teleports);
    if (!state.record.empty()) Stream(*view, StateStream::Reading(state.record));
  }
}

void Replicator::Stream(View& view, StateStream stream) {
  for (size_t i = 0; i < view.Receivers().size(); ++i) {
    // Copied, and fetched anew each time, because a receiver that adds a component can make
    // Receivers() rebuild the list.
    const View::Receiver receiver = view.Receivers()[i];
    if (receiver.component)
      world_.Guard(*receiver.component, [&] { receiver.networked->Stream(stream); });
  }
}

void Replicator::GlideCopies() {
  for (const auto& [id, view] : views_) {
    if (!view) continue;
    // A view taken over from a leaver may still be gliding, which would pull it from where its new
    // owner puts it.
    if (IsMine(*view)) view->sync_->StopGliding();
    view->sync_->Glide(world_.clock.realDelta);
  }
}

}  // namespace tharn::rooms
