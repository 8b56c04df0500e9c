// The service's own part: it routes what the wire brings to the peers' groups, runs the groups on
// whichever threads serve, and answers what others ask of the rooms.
#include "rooms/service/service.h"

#include <algorithm>
#include <iterator>

#include "rooms/service/group.h"

namespace tharn::rooms {
namespace {

// Times a thread that does not wait goes over the groups for what is left, before it leaves the
// rest to the thread that does.
constexpr int kMostPasses = 2;
// Events routed under one taking of the routing lock.
constexpr size_t kRoutedAtOnce = 64;
// So that the groups with work fit in a word.
constexpr size_t kMostGroups = 64;

}  // namespace

Service::Service(std::unique_ptr<Wire> wire, ServiceSettings settings)
    : wire_(std::move(wire)), settings_(std::move(settings)) {
  for (size_t index = 0; index < std::clamp<size_t>(settings_.roomGroups, 1, kMostGroups); ++index)
    groups_.push_back(std::make_unique<Group>(*this, index));
  sorted_.resize(groups_.size());
}

Service::~Service() = default;

std::string Service::IssueTicket(std::string userId) {
  return tickets_.Issue(std::move(userId), wire_->Now());
}

bool Service::IsConnected(const std::string& userId) const {
  const std::lock_guard lock(front_);
  return connectedUsers_.contains(userId);
}

bool Service::IsSeated(const std::string& userId, const std::string& region,
                       const std::string& room) const {
  Group& group = GroupOf(region, room);
  const std::lock_guard lock(group.turn);
  const RelayRoom* found = group.FindRoom(region, room);
  return found && found->PeerOf(userId) != 0;
}

bool Service::IsMaster(const std::string& userId, const std::string& region,
                       const std::string& room) const {
  Group& group = GroupOf(region, room);
  const std::lock_guard lock(group.turn);
  const RelayRoom* found = group.FindRoom(region, room);
  return found && found->IsMaster(userId);
}

size_t Service::PeerCount() const {
  const std::lock_guard lock(front_);
  return peerCount_;
}

size_t Service::RememberedCount() const {
  size_t count = 0;
  for (const auto& group : groups_) {
    const std::lock_guard lock(group->turn);
    count += group->RememberedCount();
  }
  return count;
}

double Service::RoundsSeconds() const {
  return static_cast<double>(roundsNanoseconds_.load(std::memory_order_relaxed)) / 1e9;
}

Service::Group& Service::GroupOf(const std::string& region, const std::string& room) const {
  // FNV-1a over both names, so that a room's group stays the same for as long as it lives.
  uint64_t hash = 0xcbf29ce484222325ULL;
  const auto mix = [&](std::string_view text) {
    for (const char letter : text) hash = (hash ^ static_cast<uint8_t>(letter)) * 0x100000001b3ULL;
    hash = (hash ^ 0xff) * 0x100000001b3ULL;
  };
  mix(region);
  mix(room);
  return *groups_[hash % groups_.size()];
}

void Service::Post(PeerId peer, Arrival arrival) {
  const std::lock_guard lock(routing_);
  const size_t* home = homes_.Find(peer);
  if (!home) return;
  Group& group = *groups_[*home];
  const std::lock_guard inbox(group.inboxMutex);
  group.inbox.push_back(std::move(arrival));
}

bool Service::Dispatch(bool wait) {
  std::unique_lock lock(dispatching_, std::defer_lock);
  if (wait) {
    lock.lock();
  } else if (!lock.try_lock()) {
    return false;
  }
  polled_.clear();
  while (polled_.size() < Group::kEventsPerRound) {
    std::optional<WireEvent> event = wire_->Poll();
    if (!event) break;
    polled_.push_back(std::move(*event));
  }
  // A few at a time, so that a group that moves or forgets a peer meanwhile waits little.
  for (size_t first = 0; first < polled_.size(); first += kRoutedAtOnce) {
    const std::lock_guard routing(routing_);
    for (size_t at = first; at < std::min(polled_.size(), first + kRoutedAtOnce); ++at) {
      WireEvent& event = polled_[at];
      if (event.kind == WireEvent::Kind::Connected) {
        // Each newcomer is first handled by the next group in turn, until it joins a room.
        const size_t home = nextHome_++ % groups_.size();
        homes_.Add(event.peer, std::make_unique<size_t>(home));
        sorted_[home].push_back(
            {.kind = Arrival::Kind::Connected, .peer = event.peer, .from = std::move(event.from)});
        continue;
      }
      const size_t* home = homes_.Find(event.peer);
      if (!home) continue;  // Sent away since.
      sorted_[*home].push_back({.kind = event.kind == WireEvent::Kind::Received
                                            ? Arrival::Kind::Received
                                            : Arrival::Kind::Gone,
                                .peer = event.peer,
                                .packet = std::move(event.packet)});
    }
    // Within the routing lock, so that no group moves a peer between its routing and its arrival.
    for (size_t index = 0; index < groups_.size(); ++index) {
      std::vector<Arrival>& arrivals = sorted_[index];
      if (arrivals.empty()) continue;
      Group& group = *groups_[index];
      const std::lock_guard inbox(group.inboxMutex);
      if (group.inbox.empty()) {
        std::swap(group.inbox, arrivals);
      } else {
        std::ranges::move(arrivals, std::back_inserter(group.inbox));
      }
      arrivals.clear();
    }
  }
  return polled_.size() < Group::kEventsPerRound;
}

bool Service::RunGroups() {
  // What the groups gave the wire goes on its way once, after all that this thread ran, so that
  // what several groups answered one peer, or the peers of one network thread, goes together.
  bool gave = false;
  const auto flush = [&] {
    if (gave) wire_->Flush();
  };
  for (int pass = 0; pass < kMostPasses; ++pass) {
    uint64_t withWork = 0;
    // Looked at under the inboxes' locks, after the last round here let go of its group: what is
    // posted to a group while another thread runs it, that thread finds, or this one.
    const double now = wire_->Now();
    for (size_t index = 0; index < groups_.size(); ++index)
      if (groups_[index]->HasWork(now)) withWork |= uint64_t{1} << index;
    bool ran = false;
    for (size_t index = 0; index < groups_.size(); ++index) {
      if ((withWork & uint64_t{1} << index) == 0) continue;
      Group& group = *groups_[index];
      const std::unique_lock turn(group.turn, std::try_to_lock);
      if (!turn) continue;  // Whoever runs it looks again once done.
      gave = group.Run() || gave;
      ran = true;
    }
    if (!ran) {
      flush();
      return true;
    }
  }
  flush();
  return false;
}

bool Service::Update() {
  const bool emptied = Dispatch(true);
  while (!RunGroups()) {
  }
  return emptied;
}

bool Service::Serve(bool wait) {
  const bool emptied = Dispatch(wait);
  return RunGroups() && emptied;
}

}  // namespace tharn::rooms
