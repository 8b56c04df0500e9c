// The room service on a UDP port and a thread of its own, for as long as this object lives.
#pragma once

#include <memory>
#include <string>
#include <thread>

#include "rooms/protocol/wire.h"

namespace tharn::rooms {

class Service;
struct ServiceSettings;

class HostedService {
 public:
  // Throws std::runtime_error when the port cannot be had. Port 0 takes any free one.
  explicit HostedService(const Address& address);
  HostedService(const Address& address, const ServiceSettings& settings);
  ~HostedService();

  int Port() const { return port_; }

  // For a user whose credentials the caller has checked: admits one connection, soon. Empty when
  // too many are outstanding. Safe on any thread.
  std::string IssueTicket(std::string userId);
  // Safe on any thread.
  bool IsConnected(const std::string& userId) const;

 private:
  int port_ = 0;
  std::unique_ptr<Service> service_;
  std::jthread thread_;
};

}  // namespace tharn::rooms
