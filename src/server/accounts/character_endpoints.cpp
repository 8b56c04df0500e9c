/*
 * Answers the requests with which players create, switch, delete and advance their characters, or
 * look at others. Rules are checked with Require, which ends the call when one is broken, before
 * rows change. A character to be deleted or advanced is loaded through OwnTarget, and afterwards
 * the main character is the selected one.
 */
#include "server/accounts/character_endpoints.h"

#include <algorithm>

#include "base/lists.h"
#include "base/record.h"
#include "game/data/cst.h"
#include "server/accounts/names.h"
#include "server/accounts/records.h"
#include "server/api/call.h"
#include "server/drafts/draft.h"
#include "server/ranks/boards.h"

namespace tharn::server {
namespace {

constexpr std::string_view kShopOnlySkin = "Talos";

// The id comes from the client, so the owner is checked before a handler touches the row.
CharacterRow OwnTarget(Call& call) {
  CharacterRow target = LoadCharacter(call.db, call.form.Int("target_id"));
  Require(target.main_id == call.account.id, Status::Forbidden, "That is not your character.");
  return target;
}

}  // namespace

// Which skins are allowed is left to the caller, and `main_id` is still 0 on return.
CharacterRow NewCharacterFromForm(Call& call) {
  CharacterRow character;
  character.username = call.form.Text("username");
  character.skin = call.form.Text("skin");
  character.created_at = call.now;
  Require(IsValidName(character.username), Status::BadRequest,
          "A name has 3 to 12 letters or digits.");
  // A name that merely looks like an existing one counts as taken too, since the search also
  // compares keys.
  Require(!FindCharacterNamed(call.db, character.username), Status::Ok, "Username already exists.");
  return character;
}

std::string CreateExtraCharacter(Call& call) {
  const AccountRow& account = call.account;
  CharacterRow character = NewCharacterFromForm(call);
  character.main_id = account.id;
  character.is_old_system = call.services.options.extraCharacters == Progression::Tharn;
  character.difficulty = call.form.IntOr("difficulty", 1, 1, account.available_difficulty);
  character.hardcore = call.form.Flag("hardcore");

  Require(Contains(Cst::CHARACTERS, character.skin) && character.skin != kShopOnlySkin,
          Status::BadRequest, "A character cannot start with that skin.");
  Require(!character.hardcore || account.has_finished_act1, Status::Forbidden,
          "Finish Act 1 to unlock hardcore.");
  // The main character counts too, as its `main_id` is its own id: seven rows leave room for one
  // more, eight do not.
  Require(*call.db.One<int>("SELECT count(*) FROM characters WHERE main_id = ?", account.id) <
              kMaxCharacters,
          Status::Conflict, "The account has no room for another character.");
  // Comes after the other checks, so that their refusals cost no token. The condition in the
  // UPDATE keeps the balance from falling below zero.
  Require(call.db.Run(
              "UPDATE accounts SET skin_tokens = skin_tokens - 1 WHERE id = ? AND skin_tokens > 0",
              account.id),
          Status::Conflict, "A new character costs a token.");
  return std::to_string(CreateCharacter(call.db, character));
}

std::string SwitchCharacter(Call& call) {
  // Has to precede the record, because OwnRecord reads `selected_chara_id` from the table.
  SelectCharacter(call.db, call.account.id, call.character.id);
  // The game shows a world boss reward only after a login, so that is when it is handed out.
  return RecordText(OwnRecord(call));
}

// The client takes any text for success here, so every refusal is an error status.
std::string DeleteCharacter(Call& call) {
  const CharacterRow target = OwnTarget(call);
  // The main character is the one with the account's own id, as CreateAccount arranges it.
  Require(target.id != call.account.id, Status::Forbidden, "The main character cannot be deleted.");
  call.db.Run("DELETE FROM characters WHERE id = ?", target.id);
  // The deleted character may have been the selected one.
  SelectCharacter(call.db, call.account.id, call.account.id);
  return "Character deleted.";
}

// The client shows any other text to the player, so these refusals are answers.
std::string IncreaseDifficulty(Call& call) {
  CharacterRow target = OwnTarget(call);
  Require(!target.IsDead(), Status::Ok, "This character died in Hardcore mode");
  Require(target.is_old_system && target.tharn >= Cst::LAST_THARN, Status::Ok,
          "Finish Act 1 to unlock");

  // The board depends on the difficulty, so the score goes before the number rises: a character
  // moving from 1 to 2 has to leave the board of 1.
  RemoveScore(call.db, TharnBoard(target.difficulty, target.hardcore), target.id);
  ++target.difficulty;
  target.tharn = 0;
  target.total_tharn_rating = 0;
  call.db.Update("characters", target);
  call.db.Run("DELETE FROM tharn_results WHERE user_id = ?", target.id);
  call.db.Run("DELETE FROM tharn_folded_failures WHERE user_id = ?", target.id);
  // An account that has already opened 3 stays at 3 when another character only reaches 2.
  call.db.Run(
      "UPDATE accounts SET available_difficulty = max(available_difficulty, ?) WHERE id = ?",
      target.difficulty, call.account.id);
  SelectCharacter(call.db, call.account.id, call.account.id);
  return "Difficulty increased.";
}

// A positive "is_draft" asks for the draft; if none is found, the answer is the public record.
std::string InspectPlayer(Call& call) {
  const int target = call.form.Int("target_id");
  // Every client names the master's draft, whichever of the two players it asks about.
  const auto draft =
      call.form.IntOr("is_draft", -1) > 0 ? FindDraft(call.db, target) : std::nullopt;
  return RecordText(draft ? DraftRecord(call, *draft) : PublicRecord(call, target));
}

std::string DescribePlayer(Call& call) {
  const auto character = FindCharacterNamed(call.db, call.form.Text("name"));
  Require(character.has_value(), Status::NotFound, "There is no such player.");
  return RecordText(PublicRecord(call, character->id));
}

}  // namespace tharn::server
