// One-use tickets. The host checks a player's credentials over HTTPS and asks for one, so that no
// password ever travels over UDP. Safe on any thread.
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

  std::mutex mutex_;
  std::unordered_map<std::string, Holder> holders_;
  std::deque<std::string> oldestFirst_;
};

}  // namespace tharn::rooms
