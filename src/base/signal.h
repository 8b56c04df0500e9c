// An event that any number of handlers can listen to.
#pragma once

#include <functional>
#include <vector>

namespace tharn {

template <class... Args>
class Signal {
 public:
  // For as long as the signal exists.
  void Connect(std::function<void(Args...)> handler) {
    listeners_.push_back({[] { return true; }, std::move(handler)});
  }
  // For as long as `owner` tests true; pass a Ref to the component that the handler uses.
  void Connect(auto owner, std::function<void(Args...)> handler) {
    static_assert(!std::is_pointer_v<decltype(owner)>, "a pointer stays true; pass Ref(this)");
    ForgetDead();
    listeners_.push_back({[owner] { return static_cast<bool>(owner); }, std::move(handler)});
  }
  void DisconnectAll() { listeners_.clear(); }

  // Handlers may connect, disconnect and emit; those connected meanwhile wait for the next time.
  void Emit(Args... args) const {
    for (const Listener& listener : std::vector(listeners_)) {
      if (listener.alive()) listener.handler(args...);
    }
  }

 private:
  struct Listener {
    std::function<bool()> alive;
    std::function<void(Args...)> handler;
  };

  void ForgetDead() {
    std::erase_if(listeners_, [](const Listener& listener) { return !listener.alive(); });
  }

  std::vector<Listener> listeners_;
};

}  // namespace tharn
