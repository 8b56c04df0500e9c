/*
 * Keeps a build as rows of `skills`, which the character has, and rows of `offers`, choices still
 * to be made, both keyed by character and build number. Learning a skill changes only the first
 * table; waiting offers are read back as nameless inventory entries. Buying a build uses both: it
 * measures what the current build has earned, gives the new one its starter skills and adds offers
 * for the rest.
 */
#include "server/skills/builds.h"

#include <algorithm>

#include "base/lists.h"
#include "game/data/cst.h"
#include "game/data/prices.h"
#include "game/data/starter_skills.h"
#include "game/data/user_data.h"
#include "server/http/message.h"
#include "server/storage/database.h"

namespace tharn::server {
namespace {

void AddSkill(Database& db, Build build, std::string_view name, int mastery, int slot,
              bool isStarter) {
  db.Run(
      "INSERT INTO skills (user_id, build, skillName, mastery, slotEquipped, is_starter, autocast) "
      "VALUES (?, ?, ?, ?, ?, ?, 0)",
      build.characterId, build.number, name, mastery, slot, isStarter);
}

struct Earnings {
  int skills = 0, upgrades = 0;

  THARN_RECORD(skills, upgrades)
};

// An offer counts as if it had been taken, so choices still open carry over to a new build. A
// skill at mastery 3 gives 1 skill and 2 upgrades, an upgrade offer at mastery 1 gives no skill
// and 1 upgrade. `total` yields 0 rather than null for a build without rows.
Earnings EarningsOf(Database& db, Build build) {
  return *db.One<Earnings>(
      "SELECT total(NOT is_mastery) AS skills, total(is_mastery + mastery - 1) AS upgrades FROM ("
      "SELECT 0 AS is_mastery, mastery FROM skills WHERE user_id = ?1 AND build = ?2 UNION ALL "
      "SELECT is_mastery, mastery FROM offers WHERE user_id = ?1 AND build = ?2)",
      build.characterId, build.number);
}

}  // namespace

std::vector<int> SkillSlots(int autocastSlots, bool ultimate, bool breaker) {
  std::vector<int> slots;
  for (int slot = 1; slot < Cst::FIRST_AUTOCAST_SLOT + autocastSlots; ++slot) slots.push_back(slot);
  if (ultimate) slots.push_back(Cst::ULTIMATE_SLOT);
  if (breaker) slots.push_back(Cst::COMBOBREAKER_SLOT);
  return slots;
}

std::vector<int> AllSkillSlots() {
  return SkillSlots(Cst::ULTIMATE_SLOT - Cst::FIRST_AUTOCAST_SLOT, true, true);
}

std::vector<SkillData> SkillsIn(Database& db, Build build) {
  return db.All<SkillData>("SELECT * FROM skills WHERE user_id = ? AND build = ?",
                           build.characterId, build.number);
}

void GiveDefenceSkill(Database& db, Build build) {
  AddSkill(db, build, "Teleport", 1, Cst::DEFENSE_SLOT, true);
}

void GiveStarterSkills(Database& db, Build build, std::string_view skin) {
  GiveDefenceSkill(db, build);
  for (int slot = 0; const auto name : StarterSkills(skin))
    AddSkill(db, build, name, 1, ++slot, true);
}

void LearnSkill(Database& db, Build build, std::string_view name, int mastery,
                const std::vector<int>& slots) {
  // An update that touches no row means that the build does not know the skill yet.
  if (db.Run("UPDATE skills SET mastery = ? WHERE user_id = ? AND build = ? AND skillName = ?",
             mastery, build.characterId, build.number, name))
    return;
  const std::vector<SkillData> owned = SkillsIn(db, build);
  const int* free = FindIf(
      slots, [&](int slot) { return !std::ranges::count(owned, slot, &SkillData::slotEquipped); });
  AddSkill(db, build, name, mastery, free ? *free : -1, false);
}

void AddOffers(Database& db, Build build, OfferKind kind, int count) {
  for (int i = 0; i < count; ++i) {
    db.Run("INSERT INTO offers (user_id, build, is_mastery) VALUES (?, ?, ?)", build.characterId,
           build.number, kind == OfferKind::Upgrade);
  }
}

void AddOfferToEveryBuild(Database& db, const CharacterRow& character, OfferKind kind) {
  // Numbers start at 1, so the draft, number 0, gets no offer.
  for (int number = 1; number <= character.number_of_builds; ++number)
    AddOffers(db, {character.id, number}, kind, 1);
}

void ReadOffers(Database& db, UserData& user) {
  const auto waiting = db.All<SkillData>(
      "SELECT user_id, mastery, -1 AS slotEquipped FROM offers WHERE user_id = ? AND build = ?",
      user.id, user.current_build);
  user.inventorySkills.insert(user.inventorySkills.end(), waiting.begin(), waiting.end());
}

void BuyBuild(Database& db, CharacterRow character) {
  Require(character.number_of_builds < Cst::MAX_BUILDS, Status::Conflict,
          "The character has no room for another build.");
  SpendGold(db, character.main_id, Prices::AlternateBuild(character.number_of_builds));
  const Earnings earned = EarningsOf(db, Build::Current(character));
  // The price above needs the count before this increment; the new count is also the new build's
  // number.
  const Build build{character.id, ++character.number_of_builds};
  db.Update("characters", character);
  GiveStarterSkills(db, build, character.skin);
  // Starter skills are part of what was earned, so they must be in the table before this
  // subtraction: 7 earned and 5 starters leave 2 offers. At mastery 1 they hold no upgrades, so
  // those are offered in full.
  AddOffers(db, build, OfferKind::NewSkill, earned.skills - EarningsOf(db, build).skills);
  AddOffers(db, build, OfferKind::Upgrade, earned.upgrades);
}

}  // namespace tharn::server
