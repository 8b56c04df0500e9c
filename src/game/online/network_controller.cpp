/*
 * Reacts to the room client's signals and leads a new connection into a room. Connect waits for an
 * account and hands its credentials to the client, which gets its ticket through FetchTicket; once
 * on the master server, OnConnectedToMaster joins the room named in RoomController's
 * tryToJoinRoom, or a random one. A drop comes through OnDisconnected, which tells by its cause
 * and by isChangingRegion whether to connect again. OnCreate has to run before Connect, since it
 * sets the ticket source and the handlers.
 */
#include "game/online/network_controller.h"

#include "base/lists.h"
#include "base/log.h"
#include "engine/platform/app_life.h"
#include "engine/platform/preferences.h"
#include "game/assets/main_text.h"
#include "game/menu/pages.h"
#include "game/online/disconnected_sreen.h"
#include "game/online/login_manager.h"
#include "game/online/room_controller.h"
#include "game/online/rpc_manager.h"
#include "game/online/stored_login.h"
#include "game/online/web_api.h"
#include "game/settings.h"
#include "rooms/client/client.h"

namespace tharn {
namespace {

constexpr const char* kRegionPreference = "fixedRegionByUser";
// Every region that the chooser offers is among them, "usw" too, so a player's choice outlasts a
// restart.
constexpr auto kRegions = Cst::Names("us", "usw", "eu", "asia", "cn", "kr", "hk", "in", "sa");

constexpr double kSecondsUntilDropped = 60;
constexpr int kFirstRoomNumber = 100'000;
// Names stay within what an int holds, because SetCurrentRoomId parses them back into a number.
constexpr int kRoomNumberLimit = 999'999'999;

// The rooms are on the web API's host, and on the UDP port of the same number.
rooms::Address RoomServiceAddress() {
  constexpr int kHttpsPort = 443;
  const std::string address = Replace(Use<GameSettings>().serverAddress, "https://", "");
  // The path is cut off before the port is looked for: "host:8443/api" gives host and 8443, and
  // "host/api" gives host and 443.
  const std::vector<std::string> parts = Split(Split(address, '/').front(), ':');
  return {parts.front(), parts.size() > 1 ? ParseInt(parts[1]).value_or(kHttpsPort) : kHttpsPort};
}

}  // namespace

void NetworkController::OnCreate() {
  const std::string stored = Use<Preferences>().GetString(kRegionPreference);
  if (Contains(kRegions, stored)) fixedRegionByUser = stored;

  // These two have to be listening before the first room is joined.
  RoomController::Instance();
  RpcManager::Instance();

  auto& rooms = Use<rooms::Client>();
  rooms.SetTicketSource([this](const rooms::Credentials& credentials, auto answer) {
    StartRoutine(FetchTicket(credentials, std::move(answer)));
  });
  rooms.connectedToMaster.Connect(Ref(this), [this] { OnConnectedToMaster(); });
  rooms.disconnected.Connect(Ref(this), [this](auto cause) { OnDisconnected(cause); });
  rooms.authenticationFailed.Connect(
      [](const std::string& reason) { Log::Error("The room service refused us: {}", reason); });
  Use<AppLife>().pauseChanged.Connect(Ref(this), [this](bool paused) { OnPauseChanged(paused); });
}

Routine NetworkController::Connect(bool startGame) {
  RoomController::Instance()->startGameAsap = startGame;
  const Ref<LoginManager> session = LoginManager::Instance();
  // An account may be there before its main_username, which is the user name at the room service.
  co_await WaitUntil([session] { return session->user && !session->user->main_username.empty(); });
  Use<rooms::Client>().Connect({session->user->main_username, session->user->password},
                               fixedRegionByUser);
}

// Both arguments are taken by value, as the routine goes on after its caller has returned. Either
// outcome of the request calls answer once, and an error with HTTP 401 is told apart from a
// service out of reach.
Routine NetworkController::FetchTicket(rooms::Credentials credentials,
                                       std::function<void(rooms::TicketAnswer)> answer) {
  using Result = rooms::TicketAnswer::Result;
  const Answer ticket = co_await WebApi::PostForm(
      "room_ticket", {{"user", credentials.user}, {"pass", credentials.pass}}, WebApi::kTimeout);
  if (ticket) {
    answer({.result = Result::Granted, .ticket = ticket.text, .service = RoomServiceAddress()});
  } else {
    const bool refused = HasText(ticket.error, "HTTP 401");
    answer({.result = refused ? Result::Refused : Result::Unreachable, .message = ticket.error});
  }
}

void NetworkController::OnConnectedToMaster() {
  isChangingRegion = false;
  auto& rooms = Use<rooms::Client>();
  rooms.SetTimeout(kSecondsUntilDropped);
  StartRoutine(LoginManager::Instance()->CheckReleaseVersionCor());

  const RoomController& room = *RoomController::Instance();
  // With startGameAsap set the first game is about to start, so the menu is not brought up in
  // front of it.
  if (const auto screen = FindInScene<DisconnectedSreen>(); screen && !room.startGameAsap) {
    MainText::Show("Removing disconnected screen because connected to master", 3);
    LoginManager::Instance()->ShowCharacterAndMenu();
  }
  if (room.tryToJoinRoom.empty()) {
    CreateRandomRoom();
  } else {
    rooms.JoinOrCreate(room.tryToJoinRoom, RoomController::Options(room.isLadder));
  }
}

void NetworkController::CreateRandomRoom() {
  RoomController::Instance()->isLadder = false;
  Use<rooms::Client>().JoinOrCreate(ToText(Rng().Int(kFirstRoomNumber, kRoomNumberLimit)),
                                    RoomController::Options(false));
}

void NetworkController::JoinGameAsSpectator(const std::string& roomId) {
  RoomController::Instance()->isLadder = false;
  RoomController::Instance()->JoinPrivateRoom(roomId, false);
}

// The room client spaces out attempts that keep failing.
void NetworkController::OnDisconnected(rooms::DisconnectCause cause) {
  LoginManager& session = *LoginManager::Instance();
  RoomController& room = *RoomController::Instance();
  room.region.clear();
  if (session.pages) session.pages->ShowRegion({});
  BlockPlay("connectedToRoom");

  if (cause == rooms::DisconnectCause::ServerTimeout) {
    Use<rooms::Client>().Reconnect();
    return;
  }
  // A logout disconnects by client logic and stays offline. ChangeRegion disconnects the same way
  // but sets isChangingRegion, so it goes on to Connect, which passes the new region. Other causes
  // that get here connect again if the stored login is complete.
  const bool wanted = cause == rooms::DisconnectCause::DisconnectByClientLogic && !isChangingRegion;
  if (wanted || !StoredLogin::IsComplete()) return;
  // A new account's first game is off, so its player needs the menu after all.
  if (room.startGameAsap) session.ShowCharacterAndMenu();
  // Comes after the test of startGameAsap, which Connect sets to false here.
  StartRoutine(Connect(false));
}

void NetworkController::ChangeRegion(const std::string& region) {
  fixedRegionByUser = region;
  // Set before Disconnect, whose handler would otherwise take this for a logout.
  isChangingRegion = true;
  Use<Preferences>().SetString(kRegionPreference, region);
  Use<rooms::Client>().Disconnect();
}

void NetworkController::OnPauseChanged(bool paused) {
  auto& rooms = Use<rooms::Client>();
  rooms.SetDispatchPaused(paused);
  const LoginManager& session = *LoginManager::Instance();
  if (paused || !session.loginSuccess || !session.user || !rooms.IsDisconnected()) return;
  MainText::Show("Reconnecting after pause...", 3);
  rooms.Reconnect();
}

void NetworkController::Disconnect() {
  // Comes first, so that a waiting Connect cannot bring the client back; SetDisconnected is
  // started afterwards and is not stopped with the rest.
  StopAllRoutines();
  if (LoginManager::Instance()->user) StartRoutine(SetDisconnected());
  Use<rooms::Client>().Disconnect();
}

Routine NetworkController::SetDisconnected() {
  StoredLogin::DeleteDigest();
  const Ref<LoginManager> session = LoginManager::Instance();
  const std::shared_ptr<UserData> leaving = session->user;
  // The answer is not looked at, so a failed request logs out too.
  co_await WebApi::Post("set_disconnected");
  if (session->user == leaving) session->user = nullptr;  // unless a login was quicker
}

}  // namespace tharn
