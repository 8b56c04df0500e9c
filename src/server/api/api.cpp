/*
 * Runs a request from its endpoint name to a Response, one at a time under a single mutex and in
 * one transaction. Dispatch finds the endpoint, identifies the caller and calls the handler;
 * Attempt turns exceptions into answers. When a password must be hashed, the attempt is abandoned,
 * and Handle does the hashing outside the lock and tries again.
 */
#include "server/api/api.h"

#include <algorithm>
#include <mutex>

#include "base/log.h"
#include "server/api/authenticator.h"
#include "server/api/call.h"
#include "server/api/endpoints.h"
#include "server/social/board_endpoints.h"

namespace tharn::server {
namespace {

// The log gets the real message. The client sees it only for a locked or full storage, and a
// general sentence otherwise.
Response Failure(const Request& request, const std::exception& error) {
  Log::Error("{} failed: {}", request.endpoint, error.what());
  if (const auto* storage = dynamic_cast<const StorageError*>(&error)) {
    if (storage->kind == StorageError::Kind::Locked) return {Status::Unavailable, error.what()};
    if (storage->kind == StorageError::Kind::Full) return {Status::StorageFull, error.what()};
  }
  return {Status::InternalError, "The server could not do that."};
}

}  // namespace

struct Api::State {
  // `services` is filled in order: matchmaking takes the presence built just before it, so the two
  // cannot change places. The lambda keeps `this`, so a State must stay where it was made.
  explicit State(ApiSetup given)
      : setup(std::move(given)),
        db(setup.database),
        random(setup.seed),
        services{.options = setup.options,
                 .presence =
                     Presence([this](int id) { return setup.isInRoomService(std::to_string(id)); }),
                 .matchmaking = Matchmaking(services.presence, random),
                 .issueRoomTicket = setup.issueRoomTicket,
                 .isSeated = setup.isSeated,
                 .isMaster = setup.isMaster} {}

  // Comes first because the members below are initialized from it, in the order of declaration.
  const ApiSetup setup;
  std::mutex mutex;
  Database db;
  Random random;
  Services services;
  Authenticator authenticator;
};

Api::Api(ApiSetup setup) : state_(std::make_unique<State>(std::move(setup))) {
  Transaction transaction(state_->db);
  PublishWelcomeNews(state_->db, state_->setup.options, state_->setup.clock());
  transaction.Commit();
}

Api::~Api() = default;

Database& Api::Storage() { return state_->db; }

Api::Holdings Api::Held() const {
  const State& state = *state_;
  return {.players = state.services.presence.Size(),
          .matches = state.services.matchmaking.Size(),
          .verifiedLogins = state.authenticator.Verified().Size(),
          .throttledGuessers = state.authenticator.Throttle().Size(),
          .statements = state.db.StatementCount()};
}

Response Api::Handle(const Request& request) {
  PasswordWork passwordWork;
  while (true) {
    if (auto response = Attempt(request, passwordWork)) return *std::move(response);
    try {
      // The lock is free by now, so other requests go on during the slow hash. The same
      // `passwordWork` goes into the next attempt, which finds the result there.
      passwordWork.Run(state_->setup.hashCost);
    } catch (const std::exception& error) {
      return Failure(request, error);
    }
  }
}

std::optional<Response> Api::HandleIfQuick(const Request& request) {
  PasswordWork passwordWork;
  return Attempt(request, passwordWork);
}

std::optional<Response> Api::Attempt(const Request& request, PasswordWork& passwordWork) {
  try {
    return Response{Status::Ok, Dispatch(request, passwordWork)};
  } catch (const PasswordWork::Needed&) {
    // The exception has already undone the transaction, so a second attempt starts from unchanged
    // data.
    return std::nullopt;
  } catch (const Refusal& refusal) {
    return refusal.Answer();
  } catch (const std::exception& error) {
    return Failure(request, error);
  }
}

std::string Api::Dispatch(const Request& request, PasswordWork& passwordWork) {
  const std::span<const Endpoint> endpoints = Endpoints();
  const auto endpoint = std::ranges::find(endpoints, request.endpoint, &Endpoint::name);
  Require(endpoint != endpoints.end(), Status::NotFound, "There is no such endpoint.");
  const Form form(request.body);

  State& state = *state_;
  // Taken before the transaction and so released after it: a rollback also happens under the lock.
  const std::lock_guard lock(state.mutex);
  Transaction transaction(state.db);
  Call call{form,         request.address, state.setup.clock(), state.db,
            state.random, state.services,  passwordWork};
  state.authenticator.Identify(call, endpoint->credentials);
  std::string answer = endpoint->handler(call);
  transaction.Commit();
  return answer;
}

}  // namespace tharn::server
