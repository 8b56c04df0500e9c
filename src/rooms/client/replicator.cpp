// Objects and their ownership. Calls and state ticks are in replicator_calls.cpp and replicator_states.cpp.
#include "rooms/client/replicator.h"

#include "base/log.h"
#include "engine/scene/world.h"
#include "rooms/client/client.h"
#include "rooms/client/connection.h"
#include "rooms/client/state_sync.h"
#include "rooms/protocol/codec.h"

namespace tharn::rooms {
namespace {

struct NotNetworkedError : std::invalid_argument {
  using invalid_argument::invalid_argument;
};

}  // namespace

bool Replicator::IsInRoom(const View& view) const {
  return IsSceneViewId(view.id_) ? client_.InRoom() : view.inRoom_;
}

bool Replicator::IsMine(const View& view) const {
  if (!IsSceneViewId(view.id_) && !view.inRoom_) return view.wasMine_;
  return view.owner_ == kRoomActor ? client_.IsMaster() : view.owner_ == client_.LocalPlayer().actor;
}

Ref<View> Replicator::Find(ViewId id) {
  const auto known = views_.find(id);
  if (known != views_.end() && known->second && !known->second->IsDying()) return known->second;
  if (!IsSceneViewId(id)) return {};
  // Scene views do not announce themselves, since one on a hidden object gets no callback to do it in.
  for (Component* component : world_.IndexOf<View>()) {
    auto* view = static_cast<View*>(component);
    if (view->id_ == id && !view->IsDying()) return views_[id] = view;
  }
  return {};
}

Object& Replicator::Create(CreateObject creation) {
  creation.view = NextId();
  if (EncodeRequest(creation).empty()) {
    throw std::invalid_argument(fmt::format("\"{}\" cannot be created with these values", creation.templateName));
  }
  return Instantiate(creation, true);
}

// The serial runs on from room to room, so a new object does not take the id of one left over.
ViewId Replicator::NextId() {
  const Actor creator = client_.InRoom() ? client_.LocalPlayer().actor : kMaxActor;
  do {
    lastSerial_ = lastSerial_ % kMaxViewSerial + 1;
  } while (views_.contains(MakeViewId(creator, lastSerial_)));
  return MakeViewId(creator, lastSerial_);
}

Object& Replicator::Instantiate(const CreateObject& creation, bool announce) {
  const auto notNetworked = [&] {
    return NotNetworkedError(fmt::format("\"{}\" is not a template with a View", creation.templateName));
  };
  const Template& recipe = world_.FindTemplate(creation.templateName);
  if (!recipe) throw notNetworked();
  return world_.Instantiate(recipe, {.position = creation.position, .rotation = creation.rotation}, [&](Object& root) {
    const Ref<View> view = root.FindInChildren<View>(Search::All);
    if (!view || view->id_ != 0) throw notNetworked();
    if (client_.InRoom()) ClearLeftovers(creation.view);
    view->id_ = creation.view;
    view->inRoom_ = client_.InRoom();
    view->owner_ = creation.ofRoom ? kRoomActor : CreatorOf(creation.view);
    view->root_ = root;
    view->data_ = creation.data;
    views_[creation.view] = view;
    // Before OnCreate, which may already send calls.
    if (announce && view->inRoom_) connection_.Send(creation);
  });
}

// Other players' objects from an earlier room stay for as long as the game may want to show them. Once the new room
// has objects of its own they would only be in the way, and nobody else is left to destroy them.
void Replicator::ClearLeftovers(ViewId newcomer) {
  if (const Ref<View> namesake = Find(newcomer)) Destroy(*namesake);
  if (!std::exchange(hasLeftovers_, false)) return;
  for (const auto& [id, view] : std::map(views_)) {
    if (view && !IsInRoom(*view) && !view->wasMine_) Destroy(*view);
  }
}

bool Replicator::Destroy(View& view) {
  if (IsSceneViewId(view.id_) || (view.inRoom_ && !IsMine(view))) return false;
  // A view below that is somebody else's is withdrawn by its owner, whose copy goes with its parent too.
  for (const Ref<View>& doomed : view.Root().FindAllInChildren<View>(Search::All)) Withdraw(*doomed);
  view.Root().Destroy();
  return true;
}

void Replicator::Withdraw(View& view) {
  if (view.inRoom_ && IsMine(view)) connection_.Send(DestroyObject{view.id_});
  Detach(view);
  const auto known = views_.find(view.id_);
  if (known != views_.end() && known->second == &view) views_.erase(known);
}

void Replicator::Detach(View& view) {
  if (!view.inRoom_) return;
  view.wasMine_ = IsMine(view);
  view.inRoom_ = false;
  view.sync_->StopGliding();
}

void Replicator::Receive(const CreateObject& creation) {
  if (const Ref<View> namesake = Find(creation.view); namesake && IsInRoom(*namesake)) return;
  try {
    Instantiate(creation, false);
  } catch (const NotNetworkedError& error) {
    Log::Warning("Rooms: a creation was dropped: {}", error.what());
  }
}

void Replicator::Receive(const DestroyObject& destruction) {
  const Ref<View> view = Find(destruction.view);
  if (!view || !view->inRoom_) return;
  Detach(*view);
  Destroy(*view);
}

void Replicator::EnterRoom(int lastViewSerial) { lastSerial_ = std::max(lastSerial_, SerialOf(lastViewSerial)); }

void Replicator::GiveToRoom(Actor leaver) {
  for (const auto& [id, view] : views_) {
    if (view && view->inRoom_ && view->owner_ == leaver) view->owner_ = kRoomActor;
  }
}

void Replicator::ExitRoom() {
  std::erase_if(views_, [](const auto& entry) { return !entry.second; });
  for (const auto& [id, view] : views_) Detach(*view);
  hasLeftovers_ = true;
}

}  // namespace tharn::rooms
