/*
 * Issues random tickets and trades each back at most once for its user id. A ticket is good only
 * while holders_ has it; byUser_ bounds what one user holds, and oldestFirst_ finds the expired.
 * Withdraw leaves the queue alone, and Issue tidies it.
 */
#include "rooms/service/ticket_office.h"

#include <algorithm>

#include "base/crypto.h"

namespace tharn::rooms {
namespace {

constexpr size_t kTicketBytes = 24;

}  // namespace

std::string TicketOffice::Issue(std::string userId, double now) {
  const std::scoped_lock lock(mutex_);
  while (!oldestFirst_.empty()) {
    const auto oldest = holders_.find(oldestFirst_.front());
    if (oldest != holders_.end() && oldest->second.expiry >= now) break;
    if (oldest != holders_.end()) Withdraw(oldest->first);
    oldestFirst_.pop_front();
  }
  // Withdrawn tickets stay in the queue until they reach its front; this keeps it from growing
  // past a few times the tickets that are still good.
  if (oldestFirst_.size() > 4 * std::max(holders_.size(), kMaxOutstanding / 16)) {
    std::erase_if(oldestFirst_,
                  [this](const std::string& ticket) { return !holders_.contains(ticket); });
  }

  std::deque<std::string>& own = byUser_[userId];
  // Passed as a copy, because Withdraw erases from this same deque while comparing with its
  // argument.
  if (own.size() >= kMaxPerUser) Withdraw(std::string(own.front()));
  // Checked after the user's own oldest is gone, so someone with four tickets can still swap one
  // in a full office.
  if (holders_.size() >= kMaxOutstanding) {
    if (byUser_.at(userId).empty()) byUser_.erase(userId);
    return {};
  }
  const std::string& ticket = oldestFirst_.emplace_back(SecureRandomHex(kTicketBytes));
  holders_[ticket] = {userId, now + kLifetime};
  byUser_[userId].push_back(ticket);
  return ticket;
}

std::optional<std::string> TicketOffice::Redeem(const std::string& ticket, double now) {
  const std::scoped_lock lock(mutex_);
  const auto holder = holders_.find(ticket);
  if (holder == holders_.end()) return std::nullopt;
  std::string userId = holder->second.userId;
  const bool expired = holder->second.expiry < now;
  Withdraw(ticket);
  if (expired) return std::nullopt;
  return userId;
}

size_t TicketOffice::Outstanding() {
  const std::scoped_lock lock(mutex_);
  return holders_.size();
}

void TicketOffice::Withdraw(const std::string& ticket) {
  const auto holder = holders_.find(ticket);
  if (holder == holders_.end()) return;
  const auto own = byUser_.find(holder->second.userId);
  std::erase(own->second, ticket);
  if (own->second.empty()) byUser_.erase(own);
  // Erased last, since the argument may be a reference to this entry's own key, as it is when
  // Issue drops expired tickets.
  holders_.erase(holder);
}

}  // namespace tharn::rooms
