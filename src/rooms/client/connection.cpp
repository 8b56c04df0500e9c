/*
 * Takes a connection through back-off, ticket, dialling and greeting to an open line, and queues
 * what arrives for the client. Poll drives the steps and reads the wire, Flush sends what has
 * gathered, and TakeEvent hands out the queue in order of arrival. Failures after Open pass
 * through End, which hangs up and queues an Ended as the last event, while Close drops the queue
 * and reports nothing. The wire outlives single attempts; the outbox exists only from dialling
 * until hanging up.
 */
#include "rooms/client/connection.h"

#include <algorithm>

#include "rooms/protocol/codec.h"
#include "rooms/protocol/udp_wire.h"

namespace tharn::rooms {
namespace {

constexpr double kTicketTimeout = 20;
constexpr double kBackOffStep = 1;
constexpr double kLongestBackOff = 10;
constexpr double kEarlyPingInterval = 0.1;
constexpr double kPingInterval = 1;
constexpr size_t kMaxInboxBytes = 64 * 1024 * 1024;

}  // namespace

// The outbox is built on *wire_, so the wire may be replaced only when Closed, a step in which
// there is no outbox.
void Connection::SetWire(std::unique_ptr<Wire> wire) {
  if (step_ != Step::Closed) throw std::logic_error("the wire cannot be changed while it is in use");
  wire_ = std::move(wire);
}

// Before the wire has connected, storing the value is enough: Handle passes it on at Connected.
void Connection::SetTimeout(double seconds) {
  timeout_ = seconds;
  if (step_ == Step::Open) wire_->SetTimeout(outbox_->Peer(), seconds);
}

// The wire must exist before stepStart_ is taken, because Now() is 0 without one. Without earlier
// failures the back-off lasts zero seconds, so the next Poll asks for a ticket.
void Connection::Open(Credentials credentials, std::string region) {
  Close();
  if (!wire_) wire_ = UdpWire::ForDialling();
  credentials_ = std::move(credentials);
  hello_.region = std::move(region);
  step_ = Step::BackingOff;
  stepStart_ = Now();
}

void Connection::Close() {
  HangUp();
  inbox_.clear();
  inboxBytes_ = 0;
}

// Waiting messages are flushed ahead of the close, so that they still leave. Dropping answer_
// releases only this side's share; a late ticket callback writes into a slot that is no longer
// read.
void Connection::HangUp() {
  if (outbox_) {
    outbox_->Flush();
    wire_->Close(outbox_->Peer());
    wire_->Flush();
  }
  outbox_.reset();
  answer_.reset();
  step_ = Step::Closed;
}

// The step is read before HangUp sets it to Closed. Only attempts that never opened count as
// failures, so losing an open line adds no waiting.
void Connection::End(DisconnectCause cause, std::string message) {
  if (step_ != Step::Open) ++failures_;
  HangUp();
  Hold(Ended{cause, std::move(message)}, 0);
}

// True means that the message could be encoded, not that it was sent: without an outbox it is
// dropped.
bool Connection::Send(const Request& request, Delivery delivery) {
  const Bytes message = EncodeRequest(request);
  if (outbox_) outbox_->Send(message, delivery);
  return !message.empty();
}

void Connection::Flush() {
  if (!outbox_) return;
  if (step_ == Step::Open && Now() >= nextPing_) {
    nextPing_ = Now() + (clock_.IsSettled() ? kPingInterval : kEarlyPingInterval);
    Send(Ping{Now()});
  }
  outbox_->Flush();
  wire_->Flush();
}

void Connection::Poll(bool keepStates) {
  if (!wire_) return;
  // Two failures wait 2 seconds, fifteen wait 10. The ticket check below runs in the same Poll, so
  // a source that answers at once costs no extra frame.
  if (step_ == Step::BackingOff && Now() - stepStart_ >= std::min(failures_ * kBackOffStep, kLongestBackOff)) {
    RequestTicket();
  }
  if (step_ == Step::AwaitingTicket) AwaitTicket();
  // Also while closed: that is how the last messages of the connection before get through.
  while (const std::optional<WireEvent> event = wire_->Poll()) {
    // Handle may hang up, so the outbox is checked again for each event. Events from an earlier
    // peer are read and ignored.
    if (outbox_ && event->peer == outbox_->Peer()) Handle(*event, keepStates);
  }
}

std::optional<Connection::Event> Connection::TakeEvent() {
  if (inbox_.empty()) return std::nullopt;
  Held held = std::move(inbox_.front());
  inbox_.pop_front();
  inboxBytes_ -= held.bytes;
  return std::move(held.event);
}

void Connection::RequestTicket() {
  if (!ticketSource_) return End(DisconnectCause::Unreachable, "There is nowhere to get a ticket.");
  step_ = Step::AwaitingTicket;
  stepStart_ = Now();
  // Each attempt gets a fresh slot, so a late answer to an older request cannot be taken for this
  // one's.
  answer_ = std::make_shared<std::optional<TicketAnswer>>();
  ticketSource_(credentials_, [slot = answer_](TicketAnswer answer) { *slot = std::move(answer); });
}

void Connection::AwaitTicket() {
  if (!*answer_) {
    if (Now() - stepStart_ > kTicketTimeout) End(DisconnectCause::Unreachable, "No ticket came.");
    return;
  }
  // Moved out first, since End resets answer_ while the message is still needed.
  TicketAnswer answer = std::move(**answer_);
  switch (answer.result) {
    case TicketAnswer::Result::Granted:
      hello_.ticket = std::move(answer.ticket);
      outbox_.emplace(*wire_, wire_->Dial(answer.service));
      step_ = Step::Dialling;
      return;
    case TicketAnswer::Result::Refused:
      return End(DisconnectCause::AuthenticationFailed, std::move(answer.message));
    case TicketAnswer::Result::Unreachable:
      return End(DisconnectCause::Unreachable, std::move(answer.message));
  }
}

void Connection::Handle(const WireEvent& event, bool keepStates) {
  switch (event.kind) {
    case WireEvent::Kind::Connected:
      wire_->SetTimeout(event.peer, timeout_);
      step_ = Step::Greeting;
      // This moment also serves as the sending time in the clock's first sample, when the Welcome
      // arrives.
      stepStart_ = Now();
      if (!Send(hello_)) End(DisconnectCause::AuthenticationFailed, "The ticket or the region is malformed.");
      return;
    case WireEvent::Kind::Received:
      return Receive(event.packet, keepStates);
    case WireEvent::Kind::Closed:
      return End(DisconnectCause::ClosedByServer);
    case WireEvent::Kind::Lost:
      return End(step_ == Step::Open ? DisconnectCause::ServerTimeout : DisconnectCause::Unreachable);
  }
}

// Pongs are used up here and never queued, so the clock keeps running while the client is paused.
// The size check comes before adding, so the inbox can pass the limit by one packet.
void Connection::Receive(ByteSpan packet, bool keepStates) {
  std::optional<std::vector<Notice>> notices = DecodeNotices(packet);
  if (!notices) return End(DisconnectCause::BadStream, "A message was undecodable.");
  if (inboxBytes_ > kMaxInboxBytes) return End(DisconnectCause::BadStream, "Too much is waiting to be handled.");

  for (Notice& notice : *notices) {
    if (const auto* refused = std::get_if<Refused>(&notice)) {
      return End(DisconnectCause::AuthenticationFailed, refused->reason);
    }
    if (const auto* pong = std::get_if<Pong>(&notice)) {
      clock_.AddSample(pong->clientTime, pong->serviceTime, Now());
      continue;
    }
    if (const auto* welcome = std::get_if<Welcome>(&notice)) {
      step_ = Step::Open;
      failures_ = 0;
      clock_.Restart();
      clock_.AddSample(stepStart_, welcome->serviceTime, Now());
    }
    // A packet's size is shared among its notices: 900 bytes with three notices count 300 each. A
    // Welcome is queued too, as the client needs it to leave Connecting.
    if (keepStates || !std::holds_alternative<States>(notice)) Hold(std::move(notice), packet.size() / notices->size());
  }
}

// Adding sizeof(Held) makes even an empty event count. TakeEvent subtracts the same stored number,
// which keeps the total exact.
void Connection::Hold(Event event, size_t bytes) {
  inbox_.push_back({std::move(event), bytes + sizeof(Held)});
  inboxBytes_ += inbox_.back().bytes;
}

}  // namespace tharn::rooms
