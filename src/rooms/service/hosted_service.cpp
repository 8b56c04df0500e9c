#include "rooms/service/hosted_service.h"

#include <pthread.h>

#include <algorithm>

#include "base/log.h"
#include "rooms/protocol/udp_wire.h"
#include "rooms/service/service.h"

namespace tharn::rooms {
namespace {

// Anything that arrives ends the wait; this only paces the check for a stop and the inspections.
constexpr double kIdleWait = 0.01;

}  // namespace

HostedService::HostedService(const Address& address) : HostedService(address, ServiceSettings{}) {}

HostedService::HostedService(const Address& address, const ServiceSettings& settings) {
  std::unique_ptr<UdpWire> wire =
      UdpWire::Listen(address, settings.maxConnectionsPerHost, NetworkThreads(settings));
  UdpWire* socket = wire.get();
  socket_ = socket;
  port_ = wire->Port();
  service_ = std::make_unique<Service>(std::move(wire), settings);
  // A network thread that brought something handles what it can of it at once, which saves two
  // threads a wake-up each; what other threads are at, they see to.
  socket->HandleOnArrival([this] {
    const std::shared_lock lock(rounds_, std::try_to_lock);
    if (!lock || stopping_) return false;
    try {
      return service_->Serve(false);
    } catch (const std::exception& error) {
      Log::Error("Rooms: {}", error.what());
      return false;
    }
  });
  thread_ = std::jthread([this, socket](const std::stop_token& stop) {
    pthread_setname_np(pthread_self(), "rooms");
    while (!stop.stop_requested()) {
      try {
        if (service_->Serve(true)) socket->Wait(kIdleWait);
      } catch (const std::exception& error) {
        Log::Error("Rooms: {}", error.what());
      }
    }
  });
}

HostedService::~HostedService() {
  thread_.request_stop();
  if (thread_.joinable()) thread_.join();
  const std::lock_guard lock(rounds_);
  stopping_ = true;
}

double HostedService::RoundsSeconds() const { return service_->RoundsSeconds(); }

size_t HostedService::NetworkThreads(const ServiceSettings& settings) {
  if (settings.networkThreads != 0) return settings.networkThreads;
  return std::clamp<size_t>(std::thread::hardware_concurrency() / 2, 1, 8);
}

std::string HostedService::IssueTicket(std::string userId) {
  return service_->IssueTicket(std::move(userId));
}

bool HostedService::IsConnected(const std::string& userId) const {
  return service_->IsConnected(userId);
}

bool HostedService::IsSeated(const std::string& userId, const std::string& region,
                             const std::string& room) const {
  return service_->IsSeated(userId, region, room);
}

bool HostedService::IsMaster(const std::string& userId, const std::string& region,
                             const std::string& room) const {
  return service_->IsMaster(userId, region, room);
}

}  // namespace tharn::rooms
