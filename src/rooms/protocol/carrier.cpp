#include "rooms/protocol/carrier.h"

#include <fmt/format.h>
#include <pthread.h>

#include <algorithm>

namespace tharn::rooms::udp {

void Discard(std::vector<Order>& orders) {
  for (Order& order : orders) {
    if (order.packet) enet_packet_destroy(order.packet);
  }
  orders.clear();
}

thread_local Errands* tErrands = nullptr;

void Errands::Run(Carrier* own) {
  size_t rounds = 0;
  while (own || !waiting_.empty()) {
    if (own) {
      own->BeginOwn(sending_);
      begun_.push_back(std::exchange(own, nullptr));
      if (!together_) EndAll();
    }
    // Rounds begun here may leave more, which begin before any of them ends; together, the rooms
    // handle what all of them brought at once.
    while (!waiting_.empty()) {
      Carrier* brought = nullptr;
      std::swap(running_, waiting_);
      for (Carrier* carrier : running_) {
        // The end of its round carries what it was given since.
        if (std::ranges::find(begun_, carrier) != begun_.end()) continue;
        // One whose turn is taken is in a round, which wakes its own thread for them at its end.
        const Carrier::Turn turn =
            rounds++ < kMostRounds ? carrier->TryBegin(sending_, together_) : Carrier::Turn::Taken;
        if (turn == Carrier::Turn::Begun) begun_.push_back(carrier);
        if (turn == Carrier::Turn::Begun && carrier->Brought()) brought = carrier;
        if (turn == Carrier::Turn::Taken) carrier->Wake();
        if (!together_) EndAll();
      }
      running_.clear();
      if (brought) brought->HandBrought();
    }
    EndAll();
  }
}

void Errands::EndAll() {
  for (Carrier* carrier : begun_) carrier->End();
  if (!begun_.empty()) begun_.front()->Sent(sending_.Send(begun_.front()->Socket()));
  for (Carrier* carrier : begun_) carrier->Release();
  begun_.clear();
}

void Carrier::Run(const std::stop_token& stop) {
  pthread_setname_np(pthread_self(), fmt::format("rooms-net-{}", index_).c_str());
  Errands errands;
  tErrands = &errands;
  using Clock = std::chrono::steady_clock;
  while (!stop.stop_requested()) {
    // The host is served at least every kServeInterval, by whichever thread; without connections
    // it has nothing to serve until something comes.
    const Clock::duration sinceRound =
        Clock::now().time_since_epoch() - Clock::duration(lastRound_);
    const double serveIn =
        std::chrono::duration<double>(std::chrono::duration<double>(kServeInterval) - sinceRound)
            .count();
    // A round on the reader's thread may bring the first connection meanwhile, which is due for
    // its keep-alives, resends and time-out from then on.
    const bool idle = idle_;
    signal_.Wait(idle ? -1 : std::max(0.0, serveIn), [&] { return HasWork() || (idle && !idle_); });
    const Clock::duration since = Clock::now().time_since_epoch() - Clock::duration(lastRound_);
    if (since < std::chrono::duration<double>(kServeInterval) && !HasWork()) continue;
    // A busy host's rounds come no closer than the spacing, so that each carries more. The reader
    // may run its round meanwhile (udp_wire.cpp), and then this thread has nothing left to do.
    if (since < kSpacing) {
      const auto before = lastRound_.load();
      signal_.Doze(kSpacing - since);
      if (lastRound_ != before && !HasWork()) continue;
    }
    host_.Drain(this);
    errands.Run(this);
  }
  tErrands = nullptr;
}

void Carrier::AddReport(WireEvent event) {
  Report& report = reports_.emplace_back(Report{index_, std::move(event), nullptr});
  if (report.event.kind == WireEvent::Kind::Connected)
    report.backlog = wire_.BacklogOf(report.event.peer);
}

void Carrier::Begin(Outflow& sending, bool together) {
  sending_ = &sending;
  const Inflow outer = std::exchange(tInflow, {wire_.Socket(), &taken_, sending_});
  lastRound_ = std::chrono::steady_clock::now().time_since_epoch().count();
  taken_.Clear();
  {
    const std::lock_guard lock(mutex_);
    std::swap(taken_, inbox_);
    std::swap(carrying_, orders_);
    inRound_ = true;
    acksHeld_ = false;
  }
  own_ = false;
  for (Order& order : carrying_) Carry(order);
  carrying_.clear();
  do {
    while (std::optional<WireEvent> event = wire_.Take()) AddReport(std::move(*event));
  } while (!taken_.IsEmpty());
  tInflow = outer;
  brought_ = together && !reports_.empty();
  if (!reports_.empty()) host_.Hear(reports_, !together);
}

void Carrier::End() {
  const Inflow outer = std::exchange(tInflow, {wire_.Socket(), &taken_, sending_});
  // What the rooms answered meanwhile goes out in this round.
  {
    const std::lock_guard lock(mutex_);
    std::swap(carrying_, orders_);
  }
  for (Order& order : carrying_) Carry(order);
  carrying_.clear();
  // The round's one pass over the peers, for all that it carried and took in. A round on its own
  // thread runs while the others carry theirs, so the rooms' answers to what this one took in are
  // often still to come: a peer's bare acknowledgements then wait for them, to the next round,
  // which this thread runs after the spacing. A round run together with the others' has all the
  // answers there are already.
  while (std::optional<WireEvent> event = wire_.Pass(own_)) AddReport(std::move(*event));
  if (!reports_.empty()) host_.Hear(reports_);  // Connections that the pass found lost.
  const bool wasIdle = idle_.exchange(wire_.IsIdle());
  bool more = !idle_ && wasIdle;  // Its own thread then waits no longer than the serving interval.
  {
    const std::lock_guard lock(mutex_);
    inRound_ = false;
    acksHeld_ = wire_.AcksHeld();
    more = more || acksHeld_ || !inbox_.entries.empty() || !orders_.empty();
  }
  tInflow = outer;
  sending_ = nullptr;
  raise_ = more;
}

void Carrier::Release() {
  const bool raise = std::exchange(raise_, false);
  turn_.unlock();
  if (raise) signal_.Raise();
}

}  // namespace tharn::rooms::udp
