// The choice screen: offers of skills and upgrades, and rolls of mods.
#include "base/lists.h"
#include "game/data/cst.h"
#include "game/data/prices.h"
#include "server/api/call.h"
#include "server/rules/skill_rolls.h"
#include "server/skills/builds.h"
#include "server/skills/skill_endpoints.h"

namespace tharn::server {
namespace {

struct OfferRow {
  int id = 0;
  bool is_mastery = false;
  int mastery = 1;
  int slot = -1;
  std::string choice1;

  THARN_RECORD(id, is_mastery, mastery, slot, choice1)
};

// New skills come before upgrades, so that the upgrades can go to them.
std::optional<OfferRow> NextOffer(Call& call) {
  return call.db.One<OfferRow>(
      "SELECT * FROM offers WHERE user_id = ? AND build = ? "
      "ORDER BY reshaped DESC, is_mastery, id LIMIT 1",
      call.character.id, call.character.current_build);
}

// An offer with nothing left of its own kind turns into the other kind.
void RollCards(Call& call, OfferRow offer) {
  const auto owned = SkillsIn(call.db, Build::Current(call.character));
  const auto roll = [&] {
    return offer.is_mastery ? RollUpgrades(call.random, owned, call.character.skin)
                            : RollNewSkills(call.random, owned, call.character.skin, offer.mastery);
  };
  std::vector<SkillCard> cards = roll();
  if (cards.empty()) {
    offer.is_mastery = !offer.is_mastery;
    cards = roll();
  }
  Require(!cards.empty(), Status::Conflict, "There is nothing left to learn.");
  cards.resize(3, {"", 0});
  call.db.Run(
      "UPDATE offers SET is_mastery = ?, choice1 = ?, mastery_skill_1 = ?, choice2 = ?, "
      "mastery_skill_2 = ?, choice3 = ?, mastery_skill_3 = ? WHERE id = ?",
      offer.is_mastery, cards[0].name, cards[0].mastery, cards[1].name, cards[1].mastery,
      cards[2].name, cards[2].mastery, offer.id);
}

// A choice names its offer by `level` alone. With the id there, a repeated request cannot take a
// card of the next offer.
NewSkillChoice ShownOffer(Call& call, int id) {
  const auto shown = call.db.One<NewSkillChoice>(
      "SELECT *, id AS level FROM offers WHERE id = ? AND user_id = ? AND build = ? AND choice1 <> "
      "''",
      id, call.character.id, call.character.current_build);
  Require(shown.has_value(), Status::NotFound, "There is no such offer.");
  return *shown;
}

// A choice does not say which roll it is for, so a build never has more than one waiting.
std::optional<ModData> WaitingMod(Call& call) {
  return call.db.One<ModData>(
      "SELECT mods.*, skillName AS skill_name FROM skills JOIN mods ON skill_id = skills.id "
      "WHERE user_id = ? AND build = ? AND chosen = ''",
      call.character.id, call.character.current_build);
}

SkillData OwnSkill(Call& call, int id) {
  const auto skill =
      call.db.One<SkillData>("SELECT * FROM skills WHERE id = ? AND user_id = ? AND build = ?", id,
                             call.character.id, call.character.current_build);
  Require(skill.has_value(), Status::NotFound, "That is not your skill.");
  return *skill;
}

void BuyNewMod(Call& call, const SkillData& skill) {
  const int owned = *call.db.One<int>("SELECT count(*) FROM mods WHERE skill_id = ?", skill.id);
  Require(owned < Cst::MAX_SKILLMODS, Status::Conflict, "The skill has no room for another mod.");
  SpendGold(call.db, call.account.id, Prices::NextMod(owned));
  call.db.Insert("mods", RollModChoices(call.random, skill.skillName),
                 {{"skill_id", skill.id}, {"mod_index", owned}});
}

void RerollMod(Call& call, const ModData& old, const SkillData& skill) {
  SpendGold(call.db, call.account.id, Cst::PRICE_REROLL_MOD);
  ModData mod = RollModChoices(call.random, skill.skillName);
  mod.id = old.id;
  mod.skill_id = old.skill_id;
  mod.mod_index = old.mod_index;
  call.db.Update("mods", mod);
}

}  // namespace

std::string ShowOffer(Call& call) {
  if (call.form.Flag("target_mod_entry")) return ToJson(WaitingMod(call).value_or(ModData{}));
  const auto offer = NextOffer(call);
  // After an error status the client would show its previous offer again; this closes the screen.
  Require(offer.has_value(), Status::Ok, "No choice is waiting.");
  if (offer->choice1.empty()) RollCards(call, *offer);
  return ToJson(ShownOffer(call, offer->id));
}

std::string RerollOffer(Call& call) {
  const NewSkillChoice shown = ShownOffer(call, call.form.Int("choice_id"));
  const int gold = SpendGold(call.db, call.account.id,
                             Prices::RerollOffer(shown.is_mastery, shown.mastery_skill_1));
  RollCards(call, *call.db.One<OfferRow>("SELECT * FROM offers WHERE id = ?", shown.id));
  return std::to_string(gold);
}

std::string ChooseSkill(Call& call) {
  const NewSkillChoice shown = ShownOffer(call, call.form.Int("level"));
  const SkillCard cards[] = {{shown.choice1, shown.mastery_skill_1},
                             {shown.choice2, shown.mastery_skill_2},
                             {shown.choice3, shown.mastery_skill_3}};
  const SkillCard& card = cards[call.form.Int("choice", 1, Count(cards)) - 1];
  Require(!card.name.empty(), Status::BadRequest, "That card is empty.");

  const Build build = Build::Current(call.character);
  std::vector<int> slots = AllSkillSlots();
  const int wanted = *call.db.One<int>("DELETE FROM offers WHERE id = ? RETURNING slot", shown.id);
  if (wanted > 0) slots.insert(slots.begin(), wanted);
  LearnSkill(call.db, build, card.name, card.mastery, slots);
  // Cards that were rolled before this choice may no longer fit the build.
  const int waiting = call.db.Run("UPDATE offers SET choice1 = '' WHERE user_id = ? AND build = ?",
                                  build.characterId, build.number);
  return waiting > 0 ? "Skill chosen, more levelups." : "Skill chosen.";
}

std::string BuyMod(Call& call) {
  std::optional<ModData> old;
  if (call.form.Has("mod_id")) {
    old = call.db.One<ModData>("SELECT * FROM mods WHERE id = ?", call.form.Int("mod_id"));
    Require(old.has_value(), Status::NotFound, "There is no such mod.");
  }
  const SkillData skill = OwnSkill(call, old ? old->skill_id : call.form.Int("skill_id"));

  // A roll that is still open is shown again, free of charge, before another is sold.
  const auto waiting = WaitingMod(call);
  if (waiting && !(old && old->id == waiting->id)) return ToJson(*waiting);
  old ? RerollMod(call, *old, skill) : BuyNewMod(call, skill);
  return ToJson(*WaitingMod(call));
}

std::string ChooseMod(Call& call) {
  auto mod = WaitingMod(call);
  Require(mod.has_value(), Status::NotFound, "No mod is waiting.");
  const std::pair<std::string, float> cards[] = {
      {mod->choice1, mod->amount1}, {mod->choice2, mod->amount2}, {mod->choice3, mod->amount3}};
  std::tie(mod->chosen, mod->amount) = cards[call.form.Int("choice", 1, Count(cards)) - 1];
  Require(!mod->chosen.empty(), Status::BadRequest, "That card is empty.");
  call.db.Update("mods", *mod);
  return "Mod chosen.";
}

}  // namespace tharn::server
