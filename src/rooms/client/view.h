// An object's identity in the room: which copy is the owner's, and the way to all the others.
//
//   view->Call<&Door::SetOpen>(rooms::Target::AllBuffered, true);
//
// It serves the Networked components on its own object and below it, down to the next View. Outside a room, and on an
// object that was instantiated locally, calls still run here.
#pragma once

#include <memory>

#include "engine/scene/component.h"
#include "rooms/client/networked.h"
#include "rooms/protocol/room.h"

namespace tharn::rooms {

class Replicator;
class StateSync;

class View : public Component {
 public:
  // For a template: Client::Create numbers it.
  View();
  // For an object that every client's scene holds: an id from 1 to kMaxSceneViewId. The master owns it.
  explicit View(ViewId sceneViewId);
  ~View() override;

  // 0 for an object that was instantiated locally.
  ViewId Id() const { return id_; }
  // After the room is left, it stays what it last was. A local object is always mine.
  bool IsMine() const;
  // Made by a master for the room rather than by a player for himself, or left to it by a leaver.
  bool BelongsToRoom() const { return owner_ == kRoomActor; }
  // Whether it was that sender's when the call was sent, for a call that came through another view.
  bool BelongsTo(const Sender& sender) const {
    return owner_ == kRoomActor ? sender.wasMaster || CreatorOf(id_) == sender.actor : owner_ == sender.actor;
  }

  // What the creator passed to Client::Create. Readable from OnCreate on.
  const Values& CreationData() const { return data_; }
  // `fallback` when there is no such value, or it has another type.
  template <class T>
  T CreationValue(size_t index, T fallback = {}) const {
    const T* value = index < data_.size() ? std::get_if<T>(&data_[index]) : nullptr;
    return value ? *value : fallback;
  }

  // Dropped and logged, here too, when it is not declared, not this client's to send, or holds a NaN or an infinity.
  template <auto Method, class... Arguments>
  void Call(Target target, Arguments&&... arguments) {
    Send(typeid(MethodKey<Method>), target, Handler<decltype(Method)>::Pack(std::forward<Arguments>(arguments)...));
  }
  // Inside a handler: who sent the call. Outside one, its actor is 0.
  const Sender& CallSender() const { return sender_; }

  // The copies follow the x and y of the owner's `mover`, smoothly.
  void ReplicatePosition(Object& mover);
  // Places that object at once. On the owner, the copies then jump as well instead of gliding.
  void Teleport(Vec3 position);

  // Destroys the whole created object on every client, with the networked objects below it. Only the owner can, and
  // anyone once the room is left; otherwise nothing happens. An owner's plain Object::Destroy reaches the others too.
  bool DestroyForAll();

  void OnDestroy() override;

 private:
  friend class Replicator;

  struct Receiver {
    Ref<Component> component;
    Networked* networked;
  };

  Replicator& GetReplicator() const;
  void Send(const std::type_info& method, Target target, Values arguments);
  const std::vector<Receiver>& Receivers();
  void GatherReceivers(const Object& object);
  Object& Root() const { return root_ ? *root_ : Self(); }

  ViewId id_ = 0;
  bool inRoom_ = false;  // Of a created object: whether the room knows it.
  Actor owner_ = kRoomActor;
  bool wasMine_ = true;
  Ref<Object> root_;
  Values data_;
  Sender sender_;
  std::vector<Receiver> receivers_;
  size_t componentsWhenGathered_ = 0;
  std::unique_ptr<StateSync> sync_;
};

}  // namespace tharn::rooms
