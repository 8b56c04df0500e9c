// Matchmaking. The client's room is its lobby, so friends in one room queue together; when the
// server assigns a room they all go there, and its master starts the game.
//
//   LadderQueueManager::Instance()->SetTypeAndSearch("arena");
#pragma once

#include <string>
#include <vector>

#include "engine/scene/lasting.h"

namespace tharn {

class LadderQueueManager : public Lasting<LadderQueueManager> {
 public:
  std::string gameType;                     // "competitive", "survivor" or "arena"; empty when idle
  bool isSearching = false;                 // in the arena's queue, which waits for a whole group
  std::vector<std::string> refusedGameIds;  // groups not to be invited to again
  std::vector<std::string> forbiddenRooms;  // rooms not to be sent to again

  // From the start of a search until it is cancelled or has led into a game.
  bool HasSearch() const { return hasSearch_; }

  void SetTypeAndSearch(std::string game_type);
  void StartSearch();
  // Both run on the manager, and so outlive the caller and the scene.
  RoutineHandle CancelSearch();
  // Frees a player's seat in a competitive or co-op game. No `targetPlayerId` means our own.
  void LeaveCompetitiveQueue(std::string roomId, std::string targetPlayerId = {});

  void OnCreate() override;

 private:
  struct Lobby {
    int pvpElo = 0, pveElo = 0, tharn = 0, level = 0;  // averages
    int players = 0;
  };

  Routine LobbyStats();
  int LobbyElo() const;
  bool RefuseOutdatedClient() const;
  void GoToRoom(const std::string& room) const;
  void ShowSearch() const;
  void OnSceneLoaded(const std::string& scene);
  void ReturnToIdle();
  Routine CancelSearchCor();

  Routine CompetitiveQueue(std::string action, std::string roomId, std::string targetPlayerId);
  Routine OpenGame(std::string room);
  Routine JoinRunningGame(std::string room);

  Routine SearchGroup();
  // Tells whether the search is over.
  Task<bool> AskForGroup(int queueTime);
  Routine JoinGroup(std::string room, int groupSize);
  Routine StartOver();

  Lobby lobby_;
  RoutineHandle searchGroupCor_;
  bool hasSearch_ = false;
};

}  // namespace tharn
