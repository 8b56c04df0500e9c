// A group's part in the bounds of all groups together: connections that come, greet and go, and
// the inspections that drop those who overstay.

#include <algorithm>

#include "base/log.h"
#include "rooms/service/group.h"

namespace tharn::rooms {
namespace {

constexpr double kInspectionInterval = 0.25;

}  // namespace

void Service::Group::Admit(PeerId id, std::string from) {
  PeerId oldestStranger = 0;
  bool refused = false;
  Gauge owed = wire_.Backlog(id);
  auto kept = std::make_shared<std::atomic<size_t>>(0);
  {
    const std::lock_guard lock(service_.front_);
    SettleGoneLocked();
    const size_t count = service_.peerCount_;
    Host& host = service_.hosts_[from];
    if (count >= settings_.maxConnections || count + wire_.Closing() >= settings_.maxConnections ||
        host.connections >= settings_.maxConnectionsPerHost ||
        host.strangers >= settings_.maxStrangersPerHost) {
      if (host.connections == 0) service_.hosts_.erase(from);
      refused = true;
    } else {
      ++host.connections;
      ++host.strangers;
      host.held.push_back({.id = id, .owed = owed, .kept = kept});
      ++service_.peerCount_;
      service_.strangers_.push_back(id);
      service_.unwelcomed_.insert(id);
      // The oldest stranger no longer counts as one once it is to go, so that each newcomer
      // beyond the bound sends away only one.
      while (service_.unwelcomed_.size() > settings_.maxStrangers && !service_.strangers_.empty()) {
        const PeerId oldest = service_.strangers_.front();
        service_.strangers_.pop_front();
        if (service_.unwelcomed_.erase(oldest) != 0) oldestStranger = oldest;
      }
    }
  }
  unflushedOrders_ = true;
  if (refused) {
    wire_.Close(id);
    const std::lock_guard lock(service_.routing_);
    service_.homes_.Remove(id);
    return;
  }
  peers_.Add(id, std::make_unique<Peer>(wire_, id, std::move(owed), std::move(kept),
                                        std::move(from), now_));
  wire_.SetTimeout(id, settings_.timeout);
  if (oldestStranger != 0) DropAnywhere(oldestStranger, "too many strangers");
}

void Service::Group::LetIn(Peer& peer, std::string userId) {
  PeerId older = 0;
  if (!CountAmongUsers(peer, std::move(userId), older))
    return Drop(peer.Id(), "too many strangers");
  Tell(peer, Welcome{peer.userId, peer.region, wire_.Now()});
  if (older != 0) DropAnywhere(older, "a newer connection of the same user");
}

bool Service::Group::CountAmongUsers(Peer& peer, std::string userId, PeerId& older) {
  const std::lock_guard lock(service_.front_);
  SettleGoneLocked();
  if (service_.unwelcomed_.erase(peer.Id()) == 0) return false;
  peer.userId = std::move(userId);
  peer.welcomed = true;
  --service_.hosts_.at(peer.host).strangers;
  service_.connectedUsers_.insert(peer.userId);
  std::deque<PeerId>& connections = service_.connectionsOf_[peer.userId];
  connections.push_back(peer.Id());
  if (connections.size() > settings_.maxConnectionsPerUser) {
    older = connections.front();
    connections.pop_front();
  }
  return true;
}

void Service::Group::Drop(PeerId id, std::string_view reason) { End(id, reason, false); }

void Service::Group::Abandon(PeerId id) { End(id, "not taking its messages", true); }

// A connection that is owed much when it is dropped, for whatever reason, is let go of at once with
// what it is owed: closed, it would keep that for seconds more, and no longer count for its host,
// so that a host could have its own dropped (by logging the same account in again, say) to hold
// more.
void Service::Group::End(PeerId id, std::string_view reason, bool abandon) {
  Peer& peer = *peers_.Find(id);
  Log::Info("Rooms: disconnecting {}: {}", peer.welcomed ? "user " + peer.userId : "a stranger",
            reason);
  if (!abandon) peer.outbox.Flush();  // the last word too, as a close sends everything
  if (abandon || peer.backlog->load(std::memory_order_relaxed) > settings_.maxBacklogBytes / 4) {
    wire_.Abandon(id);
  } else {
    wire_.Close(id);
  }
  unflushedOrders_ = true;
  Forget(id);
}

void Service::Group::DropAnywhere(PeerId id, const char* reason) {
  if (peers_.Find(id)) return Drop(id, reason);
  service_.Post(id, {.kind = Arrival::Kind::Drop, .peer = id, .reason = reason});
}

void Service::Group::Forget(PeerId id) {
  Peer* const found = peers_.Find(id);
  if (!found) return;
  Peer& peer = *found;
  Unseat(peer);
  gone_.push_back({id, std::move(peer.host), std::move(peer.userId), peer.welcomed});
  if (peer.unflushed) std::erase(unflushed_, &peer);
  peers_.Remove(id);
}

void Service::Group::SettleGone() {
  if (!gone_.empty()) {
    const std::lock_guard lock(service_.front_);
    SettleGoneLocked();
  }
  if (goneHomes_.empty()) return;
  const std::lock_guard lock(service_.routing_);
  for (const Gone& gone : goneHomes_) service_.homes_.Remove(gone.id);
  goneHomes_.clear();
}

void Service::Group::SettleGoneLocked() {
  for (Gone& gone : gone_) {
    --service_.peerCount_;
    const auto host = service_.hosts_.find(gone.host);
    --host->second.connections;
    std::erase_if(host->second.held, [&](const Held& held) { return held.id == gone.id; });
    if (gone.welcomed) {
      service_.connectedUsers_.extract(gone.userId);
      // A connection beyond the user's bound left the list as it was sent away, and its
      // newer ones may all be gone by now.
      const auto connections = service_.connectionsOf_.find(gone.userId);
      if (connections != service_.connectionsOf_.end()) {
        std::erase(connections->second, gone.id);
        if (connections->second.empty()) service_.connectionsOf_.erase(connections);
      }
    } else {
      --host->second.strangers;
      service_.unwelcomed_.erase(gone.id);
    }
    if (host->second.connections == 0) service_.hosts_.erase(host);
    goneHomes_.push_back(std::move(gone));
  }
  gone_.clear();
}

void Service::Group::CountHost(const Peer& peer) {
  PeerId mostOwed = 0;
  {
    const std::lock_guard lock(service_.front_);
    SettleGoneLocked();
    const auto host = service_.hosts_.find(peer.host);
    if (host == service_.hosts_.end()) return;
    size_t all = 0;
    size_t most = settings_.maxBacklogBytes / 4;
    for (const Held& held : host->second.held) {
      const size_t bytes = held.owed->load(std::memory_order_relaxed);
      all += bytes + held.kept->load(std::memory_order_relaxed);
      if (bytes > most) {
        most = bytes;
        mostOwed = held.id;
      }
    }
    if (all <= settings_.maxConnectionsPerHost * settings_.hostBacklogBytesPerConnection) return;
  }
  // Here once the request at hand is done, since the rooms may be telling their players.
  if (peers_.Find(mostOwed)) {
    overdue_.push_back(mostOwed);
  } else if (mostOwed != 0) {
    service_.Post(mostOwed, {.kind = Arrival::Kind::Abandon, .peer = mostOwed});
  }
}

void Service::Group::DropStragglers() {
  nextInspection_.store(now_ + kInspectionInterval, std::memory_order_relaxed);
  std::vector<std::pair<PeerId, const char*>> stragglers;
  peers_.ForEach([&](PeerId id, Peer& peer) {
    const size_t owed = peer.backlog->load(std::memory_order_relaxed);
    // What it has taken since its host was last added up is no longer counted as growth.
    peer.owedAtHostCount = std::min(peer.owedAtHostCount, owed + peer.keeps);
    if (!peer.welcomed && now_ - peer.connectedAt > settings_.helloTimeout) {
      stragglers.emplace_back(id, "no ticket shown");
    } else if (owed > settings_.maxBacklogBytes) {
      stragglers.emplace_back(id, nullptr);  // Abandoned.
    }
  });
  for (const auto& [id, reason] : stragglers) {
    if (reason) {
      Drop(id, reason);
    } else {
      Abandon(id);
    }
  }
  // Those that are no longer strangers go, so that the list stays as long as the strangers are
  // few.
  const std::lock_guard lock(service_.front_);
  std::deque<PeerId>& strangers = service_.strangers_;
  while (!strangers.empty() && !service_.unwelcomed_.contains(strangers.front()))
    strangers.pop_front();
}

}  // namespace tharn::rooms
