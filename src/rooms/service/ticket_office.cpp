#include "rooms/service/ticket_office.h"

#include "base/crypto.h"

namespace tharn::rooms {
namespace {

constexpr size_t kTicketBytes = 24;
constexpr size_t kMaxOutstanding = 64 * 1024;

}  // namespace

std::string TicketOffice::Issue(std::string userId, double now) {
  const std::scoped_lock lock(mutex_);
  while (!oldestFirst_.empty()) {
    const auto oldest = holders_.find(oldestFirst_.front());
    if (oldest != holders_.end()) {
      if (oldest->second.expiry >= now && oldestFirst_.size() < kMaxOutstanding) break;
      holders_.erase(oldest);
    }
    oldestFirst_.pop_front();
  }
  const std::string& ticket = oldestFirst_.emplace_back(SecureRandomHex(kTicketBytes));
  holders_[ticket] = {std::move(userId), now + kLifetime};
  return ticket;
}

std::optional<std::string> TicketOffice::Redeem(const std::string& ticket, double now) {
  const std::scoped_lock lock(mutex_);
  auto holder = holders_.extract(ticket);
  if (!holder || holder.mapped().expiry < now) return std::nullopt;
  return std::move(holder.mapped().userId);
}

size_t TicketOffice::Outstanding() {
  const std::scoped_lock lock(mutex_);
  return holders_.size();
}

}  // namespace tharn::rooms
