/*
 * Passes an object's calls, ownership questions and destruction to the Replicator, which it looks
 * up through the world's Client at each use. Positions go to the view's own StateSync instead. The
 * Replicator in turn asks Receivers for the Networked components to call and stream, a list that
 * is kept between uses.
 */
#include "rooms/client/view.h"

#include "engine/scene/world.h"
#include "rooms/client/client.h"
#include "rooms/client/replicator.h"
#include "rooms/client/state_sync.h"

namespace tharn::rooms {

View::View() : sync_(std::make_unique<StateSync>()) {}

View::View(ViewId sceneViewId) : View() {
  if (!IsSceneViewId(sceneViewId)) throw std::invalid_argument("not a scene view's id");
  id_ = sceneViewId;
}

// Defined here because the unique_ptr needs the whole StateSync, which view.h only declares.
View::~View() = default;

bool View::IsMine() const { return GetReplicator().IsMine(*this); }

void View::ReplicatePosition(Object& mover) { sync_->Follow(mover); }

void View::Teleport(Vec3 position) {
  if (!sync_->Teleport(position, IsMine())) SetPosition(position);
}

bool View::DestroyForAll() { return GetReplicator().Destroy(*this); }

void View::OnDestroy() { GetReplicator().Withdraw(*this); }

Replicator& View::GetReplicator() const { return *GetWorld().Use<Client>().replicator_; }

void View::Send(const std::type_info& method, Target target, Values arguments) {
  GetReplicator().Call(*this, method, target, std::move(arguments));
}

const std::vector<View::Receiver>& View::Receivers() {
  // The count starts at 0 and the view is itself a component, so the first use gathers.
  if (componentsWhenGathered_ != Self().Components().size()) {
    componentsWhenGathered_ = Self().Components().size();
    receivers_.clear();
    GatherReceivers(Self());
  }
  return receivers_;
}

void View::GatherReceivers(const Object& object) {
  for (const auto& component : object.Components()) {
    if (auto* networked = dynamic_cast<Networked*>(component.get())) receivers_.push_back({*component, networked});
  }
  for (const Object* child : object.Children()) {
    if (!child->Get<View>()) GatherReceivers(*child);
  }
}

}  // namespace tharn::rooms
