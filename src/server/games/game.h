// A registered game and who plays in it. The clients fight it out; the server remembers what it
// allowed, so that it can judge the report.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "server/accounts/accounts.h"

namespace tharn::server {

struct Call;

inline constexpr int kMostPlayers = 16;
// The loot that records a guardian's fall without a treasure. It is never shown, and pays nothing.
inline constexpr std::string_view kNoTreasure = "nothing";

struct GameRow {
  int id = 0;
  int host_id = 0;  // an account
  int room = 0;
  std::string mode;
  int tier = 0;  // the Tharn or draft level, the survivor heat, or the survival tier
  int difficulty = 1;
  int item_level = 1;
  Seconds started_at = 0;

  THARN_RECORD(id, host_id, room, mode, tier, difficulty, item_level, started_at)
};

struct Seat {
  int game_id = 0;
  int account_id = 0;
  int character_id = 0;
  int draft_id = 0;
  bool is_daily = false;
  bool abandoned = false;
  std::string rewards;

  THARN_RECORD(game_id, account_id, character_id, draft_id, is_daily, abandoned, rewards)
};

// Refuses the request when there is no such game.
GameRow LoadGame(Database& db, int id);

// Whether the room service seats the account in that room now. The room service knows rooms by
// region and name, and the region is the one that the caller's client told: whoever claims another
// region is not seated there, and nobody is seated in room 0.
bool IsSeated(Call& call, int accountId, int room);

// Whether the character is the one that its player is playing, and the room service seats that
// player in the room together with the caller, now. What a form says about rooms proves nothing:
// naming a stranger must not cost them a daily attempt or a hardcore life.
bool PlaysBesideCaller(Call& call, const CharacterRow& character, int room);

// Whether the room service has the caller as the master of that room now: the master alone
// registers a game for the room and reports its end for everybody. Anybody may walk into a room
// whose name they know, and must not speak for those who sit in it.
bool SpeaksForRoom(Call& call, int room);

// The character's seat; one who has joined the room of a co-op game since it began is given one.
// Another's seat counts only while the caller is in the game's room.
std::optional<Seat> SeatOf(Call& call, const GameRow& game, const CharacterRow& character);
// Refuses the request unless the caller plays in the game.
Seat CallersSeat(Call& call, const GameRow& game);

// What a mode without levels of its own drops for the character.
int ItemLevelOf(const CharacterRow& character);

// Whether losing or leaving the game ends the character's life.
bool IsFatal(const GameRow& game, const CharacterRow& character);

}  // namespace tharn::server
