// Remote calls: finding their declarations, checking their senders, and running them.
#include "base/log.h"
#include "engine/scene/world.h"
#include "rooms/client/client.h"
#include "rooms/client/connection.h"
#include "rooms/client/replicator.h"

namespace tharn::rooms {
namespace {

// Judged by what the sender was when the call was sent, so a change of owner or master on the way
// makes no difference. Whatever is neither Anyone nor Owner needs the master.
bool MaySend(From from, const Sender& sender) {
  return from == From::Anyone || (from == From::Owner ? sender.wasOwner : sender.wasMaster);
}

void LogDropped(const View& view, const Called& called, std::string_view reason) {
  Log::Warning("Rooms: {:?} from player {} to {} was dropped: {}", called.call.name, called.sender.actor,
               view.Self().Path(), reason);
}

}  // namespace

// Returns the first match in receiver order, so of two components of one class only the earlier
// gets the call. The entry points into tables_, whose elements stay put when a handler brings in
// new classes and the map grows.
Replicator::Declared Replicator::FindDeclared(View& view, const auto& matches) {
  for (const View::Receiver& receiver : view.Receivers()) {
    if (!receiver.component) continue;
    const auto [table, isNew] = tables_.try_emplace(typeid(*receiver.networked));
    if (isNew) receiver.networked->DeclareCalls(table->second);
    for (const CallTable::Entry& entry : table->second.Entries()) {
      if (matches(entry)) return {receiver.networked, &entry};
    }
  }
  return {};
}

void Replicator::Call(View& view, const std::type_info& method, Target target, Values arguments) {
  const Declared declared = FindDeclared(view, [&](const CallTable::Entry& entry) { return *entry.key == method; });
  if (!declared.entry) {
    return Log::Error("Rooms: nothing on {} declares the call {}", view.Self().Path(), method.name());
  }

  // With nobody else to hear it, this client has every right.
  const bool shared = IsInRoom(view);
  const Sender sender{client_.LocalPlayer().actor, !shared || client_.IsMaster(), !shared || IsMine(view)};
  Called called{sender, {view.id_, declared.entry->name, target, std::move(arguments)}};
  if (!MaySend(declared.entry->from, sender)) return LogDropped(view, called, "not that player's to send");
  if (!IsFinite(called.call.arguments)) return LogDropped(view, called, "a number is not finite");

  // Sent before it runs here, so that the calls which its handler sends come after it everywhere.
  if (shared && !connection_.Send(called.call)) return LogDropped(view, called, "too large");
  if (RunsInsideSend(target)) {
    Run(view, called);
  } else if (!shared && IsViaServer(target)) {
    // No server will return this one, so it waits for RunLoopedBackCalls instead of running inside
    // the send.
    loopedBack_.emplace_back(view, std::move(called));
  }
}

void Replicator::Receive(const Called& called) {
  if (const Ref<View> view = Find(called.call.view); view && IsInRoom(*view)) Run(*view, called);
}

// Looks the call up by name and checks the rights here too, since a received call has not passed
// through Call on this client.
void Replicator::Run(View& view, const Called& called) {
  const Declared declared =
      FindDeclared(view, [&](const CallTable::Entry& entry) { return entry.name == called.call.name; });
  if (!declared.entry) return LogDropped(view, called, "not declared");
  if (!MaySend(declared.entry->from, called.sender)) return LogDropped(view, called, "not that player's to send");

  // A handler may send a call that runs at once on the same view. If player 5 does so while
  // handling player 3's call, CallSender gives 5 in the inner handler and 3 again after it.
  const Sender outer = std::exchange(view.sender_, called.sender);
  world_.Guard(declared.entry->name, [&] {
    if (!declared.entry->invoke(*declared.receiver, called.call.arguments)) LogDropped(view, called, "wrong arguments");
  });
  view.sender_ = outer;
}

void Replicator::RunLoopedBackCalls() {
  // The queue is taken whole, so what a handler adds meanwhile waits for the next pass, and one
  // that calls itself cannot keep this loop going.
  for (const auto& [view, called] : std::exchange(loopedBack_, {})) {
    if (view && !view->IsDying()) Run(*view, called);
  }
}

}  // namespace tharn::rooms
