// The client's networked objects: creating and destroying them, their calls, and their state ticks.
#pragma once

#include <deque>
#include <map>
#include <typeindex>
#include <unordered_map>

#include "rooms/client/view.h"
#include "rooms/protocol/messages.h"

namespace tharn::rooms {

class Client;
class Connection;

class Replicator {
 public:
  Replicator(World& world, const Client& client, Connection& connection)
      : world_(world), client_(client), connection_(connection) {}

  bool IsMine(const View& view) const;
  Ref<View> Find(ViewId id);

  // What the game asks for. `creation.view` is filled in here.
  Object& Create(CreateObject creation);
  bool Destroy(View& view);
  // For a view that is going anyway: tells the room if it is this client's.
  void Withdraw(View& view);
  void Call(View& view, const std::type_info& method, Target target, Values arguments);

  // What the room says.
  void Receive(const CreateObject& creation);
  void Receive(const DestroyObject& destruction);
  void Receive(const Called& called);
  void Receive(const States& states);

  void EnterRoom(int lastViewSerial);
  void GiveToRoom(Actor leaver);
  void RefreshEverything() { refreshAll_ = true; }
  // While the client still counts as in the room.
  void ExitRoom();

  // Each frame.
  void RunLoopedBackCalls();
  void GlideCopies();
  void SendStates();

 private:
  struct Declared {
    Networked* receiver = nullptr;
    const CallTable::Entry* entry = nullptr;
  };

  bool IsInRoom(const View& view) const;
  ViewId NextId();
  Object& Instantiate(const CreateObject& creation, bool announce);
  void Detach(View& view);
  void ClearLeftovers(ViewId newcomer);

  Declared FindDeclared(View& view, const auto& matches);
  void Run(View& view, const Called& called);
  void Stream(View& view, StateStream stream);

  World& world_;
  const Client& client_;
  Connection& connection_;

  // Created views, of this room and left over from earlier ones, and the scene views that were
  // looked for.
  std::map<ViewId, Ref<View>> views_;
  int lastSerial_ = 0;
  bool hasLeftovers_ = false;
  std::unordered_map<std::type_index, CallTable> tables_;
  // Calls via the server on views that the server does not know.
  std::deque<std::pair<Ref<View>, Called>> loopedBack_;

  double nextTick_ = 0;
  bool refreshAll_ = false;
};

}  // namespace tharn::rooms
