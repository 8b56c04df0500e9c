// One-use tickets. The host checks a player's credentials over HTTPS and asks for one, so that no
// password ever travels over UDP. Safe on any thread.
//
// One user's tickets never make room for another's: a user who asks for many loses only their own
// oldest, and when the office is full it issues none until some are used or expire.
#pragma once

#include <deque>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>

namespace tharn::rooms {

class TicketOffice {
 public:
  static constexpr double kLifetime = 30;
  static constexpr size_t kMaxPerUser = 4;
  static constexpr size_t kMaxOutstanding = 64 * 1024;

  // Empty when the office is full.
  std::string Issue(std::string userId, double now);
  // The user id, or nothing when the ticket is wrong, used or expired.
  std::optional<std::string> Redeem(const std::string& ticket, double now);
  // Issued and neither used nor yet found expired.
  size_t Outstanding();

 private:
  struct Holder {
    std::string userId;
    double expiry = 0;
  };

  void Withdraw(const std::string& ticket);

  std::mutex mutex_;
  std::unordered_map<std::string, Holder> holders_;
  std::unordered_map<std::string, std::deque<std::string>> byUser_;  // Oldest first.
  // All tickets, oldest first, and some that have been withdrawn since.
  std::deque<std::string> oldestFirst_;
};

}  // namespace tharn::rooms
