#include "rooms/service/hosted_service.h"

#include <pthread.h>

#include <algorithm>
#include <chrono>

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
  port_ = wire->Port();
  service_ = std::make_unique<Service>(std::move(wire), settings);
  // A network thread that finds the rooms free handles what it brought, which saves two threads a
  // wake-up each while the service is not busy; when it is, its own thread is at work anyway.
  socket->HandleOnArrival([this] {
    const std::unique_lock lock(serviceMutex_, std::try_to_lock);
    if (!lock || stopping_) return false;
    try {
      return Round();
    } catch (const std::exception& error) {
      Log::Error("Rooms: {}", error.what());
      return false;
    }
  });
  thread_ = std::jthread([this, socket](const std::stop_token& stop) {
    pthread_setname_np(pthread_self(), "rooms");
    while (!stop.stop_requested()) {
      try {
        std::unique_lock lock(serviceMutex_);
        const bool isIdle = Round();
        lock.unlock();
        if (isIdle) socket->Wait(kIdleWait);
      } catch (const std::exception& error) {
        Log::Error("Rooms: {}", error.what());
      }
    }
  });
}

HostedService::~HostedService() {
  thread_.request_stop();
  if (thread_.joinable()) thread_.join();
  const std::lock_guard lock(serviceMutex_);
  stopping_ = true;
}

bool HostedService::Round() {
  const auto start = std::chrono::steady_clock::now();
  const bool isIdle = service_->Update();
  roundsNanoseconds_.fetch_add(std::chrono::duration_cast<std::chrono::nanoseconds>(
                                   std::chrono::steady_clock::now() - start)
                                   .count(),
                               std::memory_order_relaxed);
  return isIdle;
}

double HostedService::RoundsSeconds() const {
  return static_cast<double>(roundsNanoseconds_.load(std::memory_order_relaxed)) / 1e9;
}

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
  const std::lock_guard lock(serviceMutex_);
  return service_->IsSeated(userId, region, room);
}

bool HostedService::IsMaster(const std::string& userId, const std::string& region,
                             const std::string& room) const {
  const std::lock_guard lock(serviceMutex_);
  return service_->IsMaster(userId, region, room);
}

}  // namespace tharn::rooms
