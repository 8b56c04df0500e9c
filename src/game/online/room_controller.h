// Moves the client between rooms, and keeps the menu and the game server abreast of who is in its
// room. A logged-in client always has one: its own, a friend's or one that the queue handed out.
#pragma once

#include <string>
#include <string_view>

#include "engine/scene/lasting.h"
#include "rooms/protocol/room.h"

namespace tharn {

// Marks the menu's list of the players in the room.
class PlayerListDiv : public Component {
 public:
  Template row;  // holds a UiPlayerInRoom
};

class RoomController : public Lasting<RoomController> {
 public:
  std::string tryToJoinRoom;  // where the client is going; empty when nowhere
  bool isLadder = false;      // that room, or the present one, is a matched group's
  std::string region;         // empty while disconnected
  bool leaveRoomWhenGameOver = false;
  bool startGameAsap = false;  // a survivor game begins in the next room

  static rooms::RoomOptions Options(bool ladder);

  void JoinPrivateRoom(const std::string& roomId, bool ladder);
  void Leave();
  void UpdatePlayerList();
  // The game server has yet to confirm that it knows of the latest room.
  bool IsReportingRoom() const { return reportsUnderWay_ > 0; }

  void OnCreate() override;

 private:
  void OnJoinedRoom();
  void OnJoinRoomFailed(rooms::JoinError error, const std::string& message);
  void OnPlayerEnteredRoom(const rooms::RoomPlayer& newcomer);
  void OnPlayerLeftRoom(const rooms::RoomPlayer& leaver);
  void OnLeftRoom();
  Routine SetCurrentRoomId(std::string roomId);
  Routine StartFirstGame();

  int reportsUnderWay_ = 0;
};

// The local player's properties "isSpectator" and "spectatedPlayer".
bool IsSpectator(const rooms::RoomPlayer& player);
void StopSpectating();

// Ends the matchmaking search, if one is running, and says why in the log.
void CancelLadderSearch(std::string_view reason = {});

}  // namespace tharn
