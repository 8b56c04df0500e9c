/*
 * Reads and writes the rows of accounts and characters. An account and its main character share
 * one id, by which other code recognises the main character: CreateAccount picks the number and
 * hands over to CreateCharacter, which adds the starter skills and the skin. Balances change
 * inside the UPDATE itself, so an AccountRow loaded earlier keeps the old amount.
 */
#include "server/accounts/accounts.h"

#include <limits>

#include "server/accounts/names.h"
#include "server/http/message.h"
#include "server/skills/builds.h"
#include "server/storage/database.h"

namespace tharn::server {
namespace {

template <class Row>
Row OrRefuse(std::optional<Row> row) {
  Require(row.has_value(), Status::NotFound, "There is no such player.");
  return *std::move(row);
}

}  // namespace

std::optional<CharacterRow> FindCharacter(Database& db, int id) {
  return db.One<CharacterRow>("SELECT * FROM characters WHERE id = ?", id);
}

std::optional<CharacterRow> FindCharacterNamed(Database& db, std::string_view name) {
  // The comparison yields 1 or 0, so DESC puts the row with the name itself before its
  // look-alikes, and the lowest id settles the rest. An empty key matches no row.
  return db.One<CharacterRow>(
      "SELECT * FROM characters WHERE username = ?1 OR (name_key = ?2 AND ?2 <> '') "
      "ORDER BY username = ?1 DESC, id LIMIT 1",
      name, NameKey(name));
}

AccountRow LoadAccount(Database& db, int id) {
  return OrRefuse(db.One<AccountRow>("SELECT * FROM accounts WHERE id = ?", id));
}

CharacterRow LoadCharacter(Database& db, int id) { return OrRefuse(FindCharacter(db, id)); }

int CreateCharacter(Database& db, const CharacterRow& character) {
  const int id = db.Insert("characters", character, {{"name_key", NameKey(character.username)}});
  GiveStarterSkills(db, {id, character.current_build}, character.skin);
  db.Run("INSERT OR IGNORE INTO skins (user_id, skin) VALUES (?, ?)", character.main_id,
         character.skin);
  return id;
}

int CreateAccount(Database& db, const AccountRow& account, CharacterRow mainCharacter) {
  // `seq` is the highest id handed out so far: with 41 there, the account takes 42 and the
  // character inserted next gets 42 too. No other character may be inserted in between.
  const int id =
      db.One<int>("SELECT seq FROM sqlite_sequence WHERE name = 'characters'").value_or(0) + 1;
  db.Insert("accounts", account, {{"id", id}, {"selected_chara_id", id}});
  mainCharacter.main_id = id;
  return CreateCharacter(db, mainCharacter);
}

void SelectCharacter(Database& db, int accountId, int characterId) {
  db.Run("UPDATE accounts SET selected_chara_id = ? WHERE id = ?", characterId, accountId);
}

void AddMeals(Database& db, int accountId, int amount) {
  // SQLite adds in 64 bits, so the sum is capped before it has to fit an int.
  db.Run("UPDATE accounts SET feed = min(feed + ?, ?) WHERE id = ?", amount,
         std::numeric_limits<int>::max(), accountId);
}

void AddSkinTokens(Database& db, int accountId, int amount) {
  db.Run("UPDATE accounts SET skin_tokens = skin_tokens + ? WHERE id = ?", amount, accountId);
}

void AddGold(Database& db, int accountId, int amount) {
  db.Run("UPDATE accounts SET gold = min(gold + ?, ?) WHERE id = ?", amount,
         std::numeric_limits<int>::max(), accountId);
}

int SpendGold(Database& db, int accountId, int price) {
  if (price < 0) throw std::logic_error("A price is negative");
  // Check and payment are one statement. With 50 gold, a price of 30 returns 20, while a price of
  // 60 matches no row and leaves the gold alone.
  const auto left = db.One<int>(
      "UPDATE accounts SET gold = gold - ?1 WHERE id = ?2 AND gold >= ?1 RETURNING gold", price,
      accountId);
  Require(left.has_value(), Status::Conflict, "Not enough gold.");
  return *left;
}

}  // namespace tharn::server
