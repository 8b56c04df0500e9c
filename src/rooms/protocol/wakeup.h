// An eventfd that wakes a thread waiting for work, for the threads of a UDP listener.
#pragma once

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <stdexcept>
#include <thread>

namespace tharn::rooms::udp {

// Wakes a thread that waits for work, and costs nothing while it is awake.
class Wakeup {
 public:
  Wakeup() : fd_(eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC)) {
    if (fd_ < 0) throw std::runtime_error("no eventfd");
  }
  Wakeup(const Wakeup&) = delete;
  Wakeup& operator=(const Wakeup&) = delete;
  ~Wakeup() { close(fd_); }

  // Whether its thread sleeps in Wait, or is about to.
  bool IsWaiting() const { return waiting_.load(); }
  // Whether it sleeps in Doze.
  bool IsDozing() const { return dozing_.load(); }

  void Raise() {
    if (!waiting_.exchange(false)) return;
    const uint64_t one = 1;
    [[maybe_unused]] const ssize_t written = write(fd_, &one, sizeof one);
  }

  // Sleeps for that long whatever comes.
  void Doze(std::chrono::nanoseconds time) {
    dozing_.store(true);
    std::this_thread::sleep_for(time);
    dozing_.store(false);
  }

  // Until raised, or for that long (forever when negative), unless `ready` says there is work
  // already. Also ends when `readable` can be read.
  void Wait(double seconds, const auto& ready, int readable = -1) {
    waiting_.store(true);
    std::array<pollfd, 2> awaited{pollfd{.fd = fd_, .events = POLLIN, .revents = 0},
                                  pollfd{.fd = readable, .events = POLLIN, .revents = 0}};
    if (!ready()) {
      poll(awaited.data(), readable < 0 ? 1 : 2,
           seconds < 0 ? -1 : static_cast<int>(std::ceil(seconds * 1000)));
    }
    waiting_.store(false);
    if ((awaited[0].revents & POLLIN) == 0) return;  // A raise that came too late wakes the next.
    uint64_t count = 0;
    [[maybe_unused]] const ssize_t read = ::read(fd_, &count, sizeof count);
  }

 private:
  int fd_;
  std::atomic<bool> waiting_ = false;
  std::atomic<bool> dozing_ = false;
};

}  // namespace tharn::rooms::udp
