// Keeps a logged-in client connected to the room service: in the chosen region, and again after
// drops and pauses.
#pragma once

#include <string>

#include "engine/scene/lasting.h"
#include "rooms/client/ticket.h"

namespace tharn {

class NetworkController : public Lasting<NetworkController> {
 public:
  std::string fixedRegionByUser;  // empty: the service chooses
  bool isChangingRegion = false;

  // Waits for an account first. With `startGame` a survivor game begins in the first room.
  Routine Connect(bool startGame);
  // For a logout: forgets the stored digest, tells the server and does not reconnect.
  void Disconnect();
  // Stores the choice and reconnects there.
  void ChangeRegion(const std::string& region);

  void CreateRandomRoom();
  void JoinGameAsSpectator(const std::string& roomId);

  void OnCreate() override;

 private:
  void OnConnectedToMaster();
  void OnDisconnected(rooms::DisconnectCause cause);
  void OnPauseChanged(bool paused);
  Routine FetchTicket(rooms::Credentials credentials,
                      std::function<void(rooms::TicketAnswer)> answer);
  Routine SetDisconnected();
};

}  // namespace tharn
