#include "server/games/game.h"

#include "base/lists.h"
#include "game/data/cst.h"
#include "server/api/call.h"
#include "server/rules/progress.h"

namespace tharn::server {
namespace {

constexpr auto kModesWithLateJoiners = Cst::Names("survivor", "competitive", "world");

}  // namespace

GameRow LoadGame(Database& db, int id) {
  const auto game = db.One<GameRow>("SELECT * FROM games WHERE id = ?", id);
  Require(game.has_value(), Status::NotFound, "There is no such game.");
  return *game;
}

bool IsInRoom(Call& call, const CharacterRow& character, int room) {
  return room != 0 && call.services.presence.RoomOf(character.main_id, call.now) == room &&
         LoadAccount(call.db, character.main_id).selected_chara_id == character.id;
}

std::optional<Seat> SeatOf(Call& call, const GameRow& game, const CharacterRow& character) {
  const auto taken =
      call.db.One<Seat>("SELECT * FROM game_players WHERE game_id = ? AND account_id = ?", game.id,
                        character.main_id);
  if (taken) return taken->character_id == character.id ? taken : std::nullopt;

  if (!Contains(kModesWithLateJoiners, game.mode) || character.IsDead() ||
      !IsInRoom(call, character, game.room))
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
