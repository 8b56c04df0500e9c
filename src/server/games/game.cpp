#include "server/games/game.h"

#include "base/lists.h"
#include "game/data/cst.h"
#include "server/api/call.h"
#include "server/rules/progress.h"

namespace tharn::server {
namespace {

constexpr auto kModesWithLateJoiners = Cst::Names("survivor", "competitive", "world");

}  // namespace

bool IsSeated(Call& call, int accountId, int room) {
  const Presence::Whereabouts* caller = call.services.presence.Find(call.account.id, call.now);
  return room != 0 && caller &&
         call.services.isSeated(std::to_string(accountId), caller->region, std::to_string(room));
}

bool SpeaksForRoom(Call& call, int room) {
  const Presence::Whereabouts* caller = call.services.presence.Find(call.account.id, call.now);
  return room != 0 && caller &&
         call.services.isMaster(std::to_string(call.account.id), caller->region,
                                std::to_string(room));
}

GameRow LoadGame(Database& db, int id) {
  const auto game = db.One<GameRow>("SELECT * FROM games WHERE id = ?", id);
  Require(game.has_value(), Status::NotFound, "There is no such game.");
  return *game;
}

bool PlaysBesideCaller(Call& call, const CharacterRow& character, int room) {
  return IsSeated(call, call.account.id, room) && IsSeated(call, character.main_id, room) &&
         LoadAccount(call.db, character.main_id).selected_chara_id == character.id;
}

std::optional<Seat> SeatOf(Call& call, const GameRow& game, const CharacterRow& character) {
  const bool isCaller = character.main_id == call.account.id;
  const auto taken =
      call.db.One<Seat>("SELECT * FROM game_players WHERE game_id = ? AND account_id = ?", game.id,
                        character.main_id);
  // A seat was given only beside the host, or beside the caller at a late join. One who is cut off
  // has still played, and the master who is left reports for them; a report from outside the room,
  // or from one who merely sits in it, is its sender's alone.
  const bool counts = isCaller || SpeaksForRoom(call, game.room);
  if (taken) return taken->character_id == character.id && counts ? taken : std::nullopt;

  if (!counts || !Contains(kModesWithLateJoiners, game.mode) || character.IsDead() ||
      !PlaysBesideCaller(call, character, game.room))
    return std::nullopt;
  Seat seat;
  seat.game_id = game.id;
  seat.account_id = character.main_id;
  seat.character_id = character.id;
  call.db.Insert("game_players", seat);
  return seat;
}

Seat CallersSeat(Call& call, const GameRow& game) {
  const auto seat = SeatOf(call, game, call.character);
  Require(seat.has_value(), Status::Forbidden, "You are not in that game.");
  return *seat;
}

int ItemLevelOf(const CharacterRow& character) {
  return character.is_old_system ? TharnItemLevel(character.tharn, character.difficulty)
                                 : balance::kItemLevelOfCharacter.At(character.level);
}

bool IsFatal(const GameRow& game, const CharacterRow& character) {
  return character.hardcore && game.mode == "tharn" && character.tharn < Cst::LAST_THARN;
}

}  // namespace tharn::server
