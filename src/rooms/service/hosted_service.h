// The room service on a UDP port and a thread of its own, for as long as this object lives.
#pragma once

#include <cstdint>
#include <memory>
#include <shared_mutex>
#include <string>
#include <thread>

#include "rooms/protocol/udp_wire.h"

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
  // The threads that carry the traffic with those settings, beside the one of the rooms and the one
  // that reads the port.
  static size_t NetworkThreads(const ServiceSettings& settings);

  // For a user whose credentials the caller has checked: admits one connection, soon. Empty when
  // too many are outstanding. Safe on any thread.
  std::string IssueTicket(std::string userId);
  // Safe on any thread.
  bool IsConnected(const std::string& userId) const;
  // Whether that user holds a seat in that room now. Safe on any thread; it waits for the round of
  // that room's group that is under way.
  bool IsSeated(const std::string& userId, const std::string& region,
                const std::string& room) const;
  // Whether that user is the master of that room now. Safe on any thread, as IsSeated.
  bool IsMaster(const std::string& userId, const std::string& region,
                const std::string& room) const;
  // How long the rooms' rounds have taken since the start, on whichever threads, all groups
  // together.
  double RoundsSeconds() const;
  // The datagrams sent and read on the port since the start.
  UdpWire::Traffic Datagrams() const { return socket_->Counted(); }

 private:
  int port_ = 0;
  UdpWire* socket_ = nullptr;  // Owned by the service.
  // Shared by each round of the rooms, on whichever thread, and taken whole by the end.
  std::shared_mutex rounds_;
  bool stopping_ = false;
  std::unique_ptr<Service> service_;
  std::jthread thread_;
};

}  // namespace tharn::rooms
