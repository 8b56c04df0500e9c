/*
 * Each notice is kept encoded under a rising position in one map, while the objects and the call
 * series hold only positions into it. Replay therefore just walks that map, and creations and
 * calls come out in the order they were added. Whatever removes a notice goes through Erase, whose
 * returned cost must be taken off the matching byte count.
 */
#include "rooms/service/history.h"

#include <algorithm>

#include "rooms/protocol/codec.h"

namespace tharn::rooms {
namespace {

// Roughly what the containers add to each notice, so that many tiny ones count too.
constexpr size_t kBookkeepingBytes = 100;

size_t Cost(ByteSpan notice) { return notice.size() + kBookkeepingBytes; }

}  // namespace

std::optional<Actor> History::OwnerOf(ViewId view) const {
  if (IsSceneViewId(view)) return kRoomActor;
  const auto object = PlaceOf(view);
  return object != objects_.end() && object->view == view ? std::optional(object->owner)
                                                          : std::nullopt;
}

std::vector<History::Object>::const_iterator History::PlaceOf(ViewId view) const {
  return std::ranges::lower_bound(objects_, view, {}, &Object::view);
}

bool History::AddObject(const CreateObject& creation, ByteSpan notice) {
  // OwnerOf also answers for scene views, so their ids are refused like taken ones. Every check
  // comes before the first change, so a refusal leaves nothing behind.
  if (OwnerOf(creation.view) || objects_.size() >= kMaxObjects ||
      objectBytes_ + Cost(notice) > kMaxObjectBytes) {
    return false;
  }
  objectBytes_ += Cost(notice);
  objects_.insert(PlaceOf(creation.view),
                  {.view = creation.view,
                   .owner = creation.ofRoom ? kRoomActor : CreatorOf(creation.view),
                   .creation = Append(Bytes(notice.begin(), notice.end()))});
  return true;
}

void History::RemoveObject(ViewId view) {
  const auto object = PlaceOf(view);
  if (object == objects_.end() || object->view != view) return;
  objectBytes_ -= Erase(object->creation);
  objects_.erase(object);
  RemoveCalls(view);
}

void History::GiveToRoom(Actor leaver) {
  for (Object& object : objects_) {
    if (object.owner != leaver) continue;
    object.owner = kRoomActor;
    Bytes& notice = notices_.at(object.creation);
    auto creation = std::get<CreateObject>(DecodeNotices(notice).value().front());
    creation.ofRoom = true;
    // Rewritten under its old position, so the creation keeps its place in the replay, ahead of
    // the calls that followed it.
    notice = EncodeNotice(creation);
  }
}

void History::AddCall(const RemoteCall& call, ByteSpan notice) {
  Series& series = calls_[call.view][call.name];
  series.positions.push_back(Append(Bytes(notice.begin(), notice.end())));
  series.bytes += Cost(notice);
  callBytes_ += Cost(notice);
  // The new call is already in, so the 2049th of a name on one view pushes out the first and
  // leaves 2048.
  if (series.positions.size() > kMaxRepeats) DropOldest(series);
  if (callBytes_ > kMaxCallBytes) Thin();
}

void History::RemoveAllCalls() {
  while (!calls_.empty()) RemoveCalls(calls_.begin()->first);
}

void History::RemoveSceneViewCalls() {
  // Looks only at the front of the map, which relies on scene view ids sorting before all others.
  while (!calls_.empty() && IsSceneViewId(calls_.begin()->first))
    RemoveCalls(calls_.begin()->first);
}

void History::Replay(const std::function<void(ByteSpan)>& send) const {
  for (const auto& [position, notice] : notices_) send(notice);
}

History::Position History::Append(Bytes notice) {
  notices_.emplace_hint(notices_.end(), ++lastPosition_, std::move(notice));
  return lastPosition_;
}

// The position must still be in the map, as an empty node has no mapped value.
size_t History::Erase(Position position) { return Cost(notices_.extract(position).mapped()); }

void History::DropOldest(Series& series) {
  const size_t freed = Erase(series.positions.front());
  series.positions.pop_front();
  series.bytes -= freed;
  callBytes_ -= freed;
}

void History::RemoveCalls(ViewId view) {
  const auto calls = calls_.extract(view);
  if (!calls) return;
  for (auto& [name, series] : calls.mapped()) {
    while (!series.positions.empty()) DropOldest(series);
  }
}

// Takes from the most repeated calls until a quarter of the space is free, so that it is seldom
// needed.
void History::Thin() {
  // These pointers lead into calls_, so emptied series are erased only after the loop.
  std::vector<Series*> heap;
  for (auto& [view, calls] : calls_) {
    for (auto& [name, series] : calls) heap.push_back(&series);
  }
  const auto rank = [](const Series* series) {
    return std::pair(series->positions.size(), series->bytes);
  };
  std::ranges::make_heap(heap, {}, rank);
  // Begun above 524288 bytes, this stops at 393216 or less. With series of 5 and 3 calls, the
  // first shrinks to 3 before size in bytes decides between them.
  while (callBytes_ > kMaxCallBytes / 4 * 3) {
    std::ranges::pop_heap(heap, {}, rank);
    DropOldest(*heap.back());
    std::ranges::push_heap(heap, {}, rank);
  }
  for (auto& [view, calls] : calls_) {
    std::erase_if(calls, [](const auto& entry) { return entry.second.positions.empty(); });
  }
}

}  // namespace tharn::rooms
