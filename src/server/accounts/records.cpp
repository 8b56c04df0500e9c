/*
 * Builds a character's record in layers on one UserData. SummaryRecord reads the character with
 * its account, PublicRecord adds skills, equipment and pets, and OwnRecord adds the account's
 * balances, inventory and other details for the owner. Later reads depend on the `id`, `main_id`
 * and `current_build` that the first one sets. RecordText turns the result into JSON.
 */
#include "server/accounts/records.h"

#include "game/data/cst.h"
#include "server/accounts/belongings.h"
#include "server/api/call.h"
#include "server/market/listings.h"
#include "server/pets/kennel.h"
#include "server/ranks/boards.h"
#include "server/skills/builds.h"

namespace tharn::server {

UserData SummaryRecord(Call& call, int characterId) {
  UserData user;
  // The main character is the row whose id equals `main_id`. These are inner joins, so a character
  // without its account or main character also counts as not found.
  const bool found = call.db.ReadInto(user,
                                      "SELECT c.*, c.maxHealth AS health, main.username AS "
                                      "main_username, a.last_version_played, a.has_finished_act1 "
                                      "FROM characters c JOIN accounts a ON a.id = c.main_id JOIN "
                                      "characters main ON main.id = c.main_id "
                                      "WHERE c.id = ?",
                                      characterId);
  Require(found, Status::NotFound, "There is no such player.");
  user.has_unlocked_modes = true;  // modes open with progress alone: there is nothing to buy
  return user;
}

UserData PublicRecord(Call& call, int characterId) {
  UserData user = SummaryRecord(call, characterId);
  call.db.ReadInto(user, "SELECT pet_slots FROM accounts WHERE id = ?", user.main_id);
  user.autocastSlots = Cst::ULTIMATE_SLOT - Cst::FIRST_AUTOCAST_SLOT;
  user.unlocked_ultimate = user.unlocked_breaker = true;
  ReadSkills(call.db, user);
  ReadEquipment(call.db, user);
  ReadPets(call.db, user);
  // A base of 10 with items of 5 and 7 gives 22, so the equipment has to be read by now.
  user.final_mf = user.tharn_base_mf;
  for (const Item& item : user.equippedItems) user.final_mf += item.mf;
  return user;
}

UserData OwnRecord(Call& call) {
  Database& db = call.db;
  // Comes first, so that PublicRecord reads the pets as this leaves them.
  AgePets(call);
  UserData user = PublicRecord(call, call.character.id);
  db.ReadInto(
      user,
      "SELECT selected_chara_id, email, language, gold, feed, skin_tokens, available_difficulty "
      "FROM accounts WHERE id = ?",
      user.main_id);
  // This is the digest sent with the request, not the stored hash. It must stay out of
  // PublicRecord, which InspectPlayer also sends about other players.
  user.password = call.digest;
  // Each of the two modes closes after a game until the day changes.
  user.can_play_survival = !SameDay(call.character.last_survival_at, call.now);
  user.can_play_worldboss = !SameDay(call.character.last_worldboss_at, call.now);
  user.characters = db.All<CharaData>(
      "SELECT *, created_at AS date_created FROM characters WHERE main_id = ?", user.main_id);
  user.skins = db.All<Skin>("SELECT * FROM skins WHERE user_id = ?", user.main_id);
  user.tharnResults = db.All<TharnResult>("SELECT * FROM tharn_results WHERE user_id = ?", user.id);
  user.infinite_draft_tickets = true;
  ReadInventory(db, user);
  // Needs the sold items that ReadInventory has just added.
  AddMarketPrices(db, user.soldItems, call.now);
  ReadOffers(db, user);
  ReadRankings(db, call.character, call.now, user);
  AddWhereabouts(call, user);
  return user;
}

std::string RecordText(const UserData& user) { return ToJson(user); }

void AddWhereabouts(Call& call, UserData& user) {
  // Presence is looked up by account, so each character of an account gets the same answer.
  // Without an entry the fields keep their values.
  const Presence::Whereabouts* where = call.services.presence.Find(user.main_id, call.now);
  if (!where) return;
  user.connected = 1;
  user.current_roomid = where->room;
  user.region = where->region;
  user.spectatable_game = std::to_string(where->gameId);
}

}  // namespace tharn::server
