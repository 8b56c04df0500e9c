// How the client gets in. Credentials never travel over UDP: the game trades them for a one-use ticket at its own
// server, which also says where the room service is.
#pragma once

#include <functional>
#include <string>

#include "rooms/protocol/wire.h"

namespace tharn::rooms {

struct Credentials {
  std::string user;
  std::string pass;
};

struct TicketAnswer {
  enum class Result { Granted, Refused, Unreachable };

  Result result = Result::Unreachable;
  std::string ticket;
  Address service;
  std::string message;  // Why not.
};

// Calls `answer` once, on the main loop, at once or later. That is safe even when the client no longer waits.
using TicketSource = std::function<void(const Credentials& credentials, std::function<void(TicketAnswer)> answer)>;

enum class DisconnectCause {
  DisconnectByClientLogic,  // The game asked for it.
  ServerTimeout,            // An open connection fell silent.
  ClosedByServer,
  AuthenticationFailed,
  Unreachable,
  BadStream,  // The service sent something undecodable, or more than can be held.
};

}  // namespace tharn::rooms
