/*
 * Applies each gain to a character and notes it in the rewards, so that the results screen matches
 * what was stored. The character is held here as a copy, and its own fields reach the database
 * only in Finish, as do gold and meals, which add up in the rewards until then. Items, pets,
 * offers, skin tokens and board scores go out at once. Finish therefore comes last and once: a
 * second call would add the same gold and meals again.
 */
#include "server/games/payout.h"

#include "base/maths.h"
#include "game/data/account_totals.h"
#include "game/data/cst.h"
#include "server/api/call.h"
#include "server/items/inventory.h"
#include "server/pets/kennel.h"
#include "server/ranks/boards.h"
#include "server/rules/pet_growth.h"
#include "server/rules/progress.h"

namespace tharn::server {
namespace {

// Gathers what is the same for all items of one payout: better loots from the character and the
// equipment of the current build, and that build's skills.
Drop DropFor(Database& db, const CharacterRow& character) {
  Drop drop;
  drop.betterLoots = character.tharn_base_mf + *db.One<int>(
                                                   "SELECT sum(mf) FROM equipment JOIN items ON id "
                                                   "= item_id WHERE character_id = ? AND build = ?",
                                                   character.id, character.current_build);
  for (const SkillData& skill : SkillsIn(db, Build::Current(character)))
    drop.skills.push_back(skill.skillName);
  return drop;
}

}  // namespace

Payout::Payout(Call& call, CharacterRow character) : call(call), character(std::move(character)) {
  // The parameter of the same name has been moved from by now, so the id must come from the
  // member.
  rewards.id = this->character.id;
}

void Payout::Give(const balance::Purse& purse) {
  rewards.gold = SaturatingAdd(rewards.gold, purse.gold);
  rewards.feedGain += purse.meals;
  if (!character.is_old_system && purse.xp > 0) GiveXp(purse.xp);
}

void Payout::GiveXp(int xp) {
  rewards.xp += xp;
  character.xp = SaturatingAdd(character.xp, xp);
  // Levels are climbed one by one, so that each brings its own gains. Going from 3 to 5 gives
  // health and better loots twice, then an offer for level 4, which may teach a skill, and an
  // upgrade for level 5.
  for (const int reached = LevelForXp(character.xp); character.level < reached;) {
    const int level = ++character.level;
    ++rewards.levelup;
    GiveHealth();
    GiveBetterLoots(balance::kBetterLootsPerLevel);
    const bool teaches = level % 2 == 0 && level <= balance::kLastLevelWithNewSkills;
    GiveOffer(teaches ? OfferKind::NewSkill : OfferKind::Upgrade);
    if (level % balance::kLevelsPerToken == 0) AddSkinTokens(call.db, character.main_id, 1);
  }
}

void Payout::GiveItem(int itemLevel, int extraBetterLoots, const std::string& guardian) {
  // Read once, at the first item. Better loots gained after that do not affect later items of this
  // payout, so purses that may raise the level belong before the items.
  if (!ownDrop_) ownDrop_ = DropFor(call.db, character);
  // A copy, so that the extra of one item does not pile up on the next.
  Drop drop = *ownDrop_;
  drop.itemLevel = itemLevel;
  drop.betterLoots += extraBetterLoots;
  drop.guardian = guardian;
  rewards.loots.push_back(
      server::GiveItem(call.db, character.main_id, RollItem(call.random, drop)));
}

void Payout::GiveConsumable(std::string_view kind) {
  rewards.loots.push_back(server::GiveItem(call.db, character.main_id, MakeConsumable(kind)));
}

void Payout::GiveEgg(std::string_view kind) {
  GivePet(call, character.main_id, MakeEgg(call.random, kind, 1));
  // A pet is no item, so an entry with nothing but its slot set announces it among the loots.
  rewards.loots.emplace_back().slot = "pet";
}

void Payout::GiveHealth() {
  character.maxHealth += Cst::HEALTH_GAIN_REWARD;
  rewards.maxHealthGain += Cst::HEALTH_GAIN_REWARD;
}

void Payout::GiveBetterLoots(int percent) {
  character.tharn_base_mf += percent;
  rewards.mfGain += percent;
}

void Payout::GiveOffer(OfferKind kind) { AddOfferToEveryBuild(call.db, character, kind); }

void Payout::ChangePveRating(int change) {
  character.pve_elo += change;
  rewards.pve_elo += change;
  SetScore(call.db, kPveBoard, character.id, character.pve_elo);
  // Measured against the most stars ever reached: falling from 4 to 3 and climbing back brings
  // nothing, and only the fifth star gives another upgrade.
  for (const int stars = TotalStars(character.pve_elo); character.max_stars_reached < stars;) {
    ++character.max_stars_reached;
    ++rewards.gainedStars;
    GiveOffer(OfferKind::Upgrade);
  }
}

UserRewards Payout::Finish() {
  call.db.Update("characters", character);
  AddGold(call.db, character.main_id, rewards.gold);
  if (rewards.feedGain > 0) AddMeals(call.db, character.main_id, rewards.feedGain);
  return rewards;
}

}  // namespace tharn::server
