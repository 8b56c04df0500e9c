// The client's line to the service: getting a ticket, dialling, greeting, keeping time, and holding what arrives until
// the client is ready for it. It runs no game code but the ticket source.
#pragma once

#include <deque>
#include <memory>
#include <optional>
#include <variant>

#include "rooms/client/shared_clock.h"
#include "rooms/client/ticket.h"
#include "rooms/protocol/messages.h"
#include "rooms/protocol/outbox.h"

namespace tharn::rooms {

class Connection {
 public:
  // The last event of a connection that was not closed from here.
  struct Ended {
    DisconnectCause cause;
    std::string message;
  };
  using Event = std::variant<Notice, Ended>;

  ~Connection() { Close(); }

  void SetTicketSource(TicketSource source) { ticketSource_ = std::move(source); }
  void SetWire(std::unique_ptr<Wire> wire);
  void SetTimeout(double seconds);

  void Open(Credentials credentials, std::string region);
  // What was sent still leaves; what has arrived is thrown away.
  void Close();

  // False when the message is beyond the protocol's limits.
  bool Send(const Request& request, Delivery delivery = Delivery::Reliable);
  void Flush();

  // States are stale within a moment, so a client that will not look for a while has no use for them.
  void Poll(bool keepStates);
  std::optional<Event> TakeEvent();

  double SharedTime() const { return clock_.FromLocal(Now()); }
  double RoundTrip() const { return clock_.RoundTrip(); }

 private:
  enum class Step { Closed, BackingOff, AwaitingTicket, Dialling, Greeting, Open };
  struct Held {
    Event event;
    size_t bytes = 0;
  };

  double Now() const { return wire_ ? wire_->Now() : 0; }
  void RequestTicket();
  void AwaitTicket();
  void Handle(const WireEvent& event, bool keepStates);
  void Receive(ByteSpan packet, bool keepStates);
  void Hold(Event event, size_t bytes);
  void End(DisconnectCause cause, std::string message = {});
  void HangUp();

  TicketSource ticketSource_;
  std::unique_ptr<Wire> wire_;
  double timeout_ = kDefaultTimeout;

  Step step_ = Step::Closed;
  double stepStart_ = 0;
  int failures_ = 0;
  Credentials credentials_;
  Hello hello_;
  // Shared with the ticket source's callback, which may outlive this attempt.
  std::shared_ptr<std::optional<TicketAnswer>> answer_;
  std::optional<Outbox> outbox_;

  std::deque<Held> inbox_;
  size_t inboxBytes_ = 0;

  SharedClock clock_;
  double nextPing_ = 0;
};

}  // namespace tharn::rooms
