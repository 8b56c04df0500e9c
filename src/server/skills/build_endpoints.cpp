// Arranging a build, and taking back what was chosen for it.
#include "base/lists.h"
#include "game/data/cst.h"
#include "game/data/prices.h"
#include "server/api/call.h"
#include "server/drafts/draft.h"
#include "server/skills/builds.h"
#include "server/skills/skill_endpoints.h"

namespace tharn::server {
namespace {

// A build together with the slots that may be used in it. A draft can have fewer of them than the
// current build.
struct Target {
  Build build;
  std::vector<int> slots;
};

// The build on the sheet that sent the request.
Target SheetBuild(Call& call) {
  // Without a positive draft_id the request concerns the character's current build.
  const int draftId = call.form.IntOr("draft_id", -1);
  if (draftId <= 0) return {Build::Current(call.character), AllSkillSlots()};
  return {Build::Draft(call.character.id), DraftSlots(DraftRecord(call, OwnDraft(call, draftId)))};
}

// Searches only the given build, which makes it the check of ownership too: an id from another
// character or another build is not found.
SkillData SkillIn(Call& call, Build build, int id) {
  const std::vector<SkillData> skills = SkillsIn(call.db, build);
  const auto found = std::ranges::find(skills, id, &SkillData::id);
  Require(found != skills.end(), Status::NotFound, "That is not your skill.");
  return *found;
}

// The skill in the defence slot always stays. Starting skills stay until the character has reached
// LAST_THARN.
bool CanBeReplaced(const SkillData& skill, const CharacterRow& character) {
  return skill.slotEquipped != Cst::DEFENSE_SLOT &&
         (!skill.is_starter || character.tharn >= Cst::LAST_THARN);
}

// Returns the gold that its mods give back.
int ForgetSkill(Database& db, const SkillData& skill) {
  // Counted before the skill is deleted, so the number does not depend on what becomes of its
  // mods. The gold is only returned, and the caller has to pay it out.
  const int mods = *db.One<int>("SELECT count(*) FROM mods WHERE skill_id = ?", skill.id);
  db.Run("DELETE FROM skills WHERE id = ?", skill.id);
  return Prices::ReshapeRefund(mods);
}

// The offers remain, but their cards were rolled for the skills as they were and could name an
// upgrade to one that is now gone or back at mastery 1.
void DiscardRolledCards(Database& db, Build build) {
  db.Run("UPDATE offers SET choice1 = '' WHERE user_id = ? AND build = ?", build.characterId,
         build.number);
}

// Uses up the item that the form names. Returns the build that it is used on.
Build Consume(Call& call, std::string_view kind) {
  // One statement both checks and uses up the item: it must belong to the account, be of the right
  // kind and not be deleted already. If no row matches, the call ends here.
  Require(call.db.Run("DELETE FROM items WHERE id = ? AND user_id = ? AND slot = ? AND NOT deleted",
                      call.form.Int("item_id"), call.account.id, kind),
          Status::NotFound, "You have no such item.");
  return {call.character.id, call.form.Int("target_build", 1, call.character.number_of_builds)};
}

// Turns every upgrade back into an offer, and returns how many there were.
int TakeBackUpgrades(Database& db, Build build) {
  int upgrades = 0;
  // Masteries of 3, 1 and 2 give 2 + 0 + 1 = 3 offers. The sum has to be taken before the update
  // below sets them all to 1.
  for (const SkillData& skill : SkillsIn(db, build)) upgrades += skill.mastery - 1;
  db.Run("UPDATE skills SET mastery = 1 WHERE user_id = ? AND build = ?", build.characterId,
         build.number);
  AddOffers(db, build, OfferKind::Upgrade, upgrades);
  DiscardRolledCards(db, build);
  return upgrades;
}

// As a refusal it also gives back the item.
std::string FinishReset(int changes) {
  // Nothing has changed, so the call is refused, yet with Status::Ok.
  Require(changes > 0, Status::Ok, "No skills to reset.");
  return "Success";
}

}  // namespace

std::string MoveSkill(Call& call) {
  const auto [build, slots] = SheetBuild(call);
  const SkillData skill = SkillIn(call, build, call.form.Int("id"));
  const int slot = call.form.Int("slotEquipped");
  // A slot of -1 takes the skill out of its slot. Otherwise the target must be one that the sheet
  // has unlocked.
  Require(skill.slotEquipped != Cst::DEFENSE_SLOT && (slot == -1 || Contains(slots, slot)),
          Status::BadRequest, "That slot is locked.");
  // The form also says where the skill came from, but a stale sheet could put two into one slot.
  if (slot != -1) {
    // Swaps the two: with A in slot 2 and B in slot 4, moving A to 4 first sends B to 2. In the
    // other order this update would find A in slot 4 as well and send it back.
    call.db.Run(
        "UPDATE skills SET slotEquipped = ? WHERE user_id = ? AND build = ? AND slotEquipped = ?",
        skill.slotEquipped, build.characterId, build.number, slot);
  }
  call.db.Run("UPDATE skills SET slotEquipped = ? WHERE id = ?", slot, skill.id);
  return "Skill moved.";
}

// Whether a skill casts itself follows from its slot, so it moves to a free one of the other kind.
std::string ToggleAutocast(Call& call) {
  const auto [build, slots] = SheetBuild(call);
  const SkillData skill = SkillIn(call, build, call.form.Int("id"));
  Require(skill.slotEquipped > Cst::DEFENSE_SLOT && skill.slotEquipped < Cst::ULTIMATE_SLOT,
          Status::Conflict, "That skill cannot be switched.");
  // The new state, not the present one: true when the skill now sits in a slot below the autocast
  // ones.
  const bool autocast = skill.slotEquipped < Cst::FIRST_AUTOCAST_SLOT;
  const std::vector<SkillData> skills = SkillsIn(call.db, build);
  // The slot must be open on this sheet, of the wanted kind and held by no skill of the build.
  // Unlike MoveSkill, this never swaps, so a full row is refused.
  const int* free = FindIf(slots, [&](int slot) {
    return slot < Cst::ULTIMATE_SLOT && (slot >= Cst::FIRST_AUTOCAST_SLOT) == autocast &&
           !std::ranges::count(skills, slot, &SkillData::slotEquipped);
  });
  Require(free, Status::Conflict, "No slot is free.");
  call.db.Run("UPDATE skills SET slotEquipped = ?, autocast = ? WHERE id = ?", *free, autocast,
              skill.id);
  return "Autocast changed.";
}

std::string ReshapeSkill(Call& call) {
  const Build build = Build::Current(call.character);
  const SkillData skill = SkillIn(call, build, call.form.Int("skill_id"));
  Require(CanBeReplaced(skill, call.character), Status::Forbidden,
          "A starting skill cannot be reshaped yet.");
  // The full price is taken before the refund for the mods is paid, so that refund cannot help to
  // pay it.
  SpendGold(call.db, call.account.id, Prices::Reshape(skill.mastery));
  AddGold(call.db, call.account.id, ForgetSkill(call.db, skill));
  // Has to come before the insert, so that it touches the older offers only. The new one records
  // the mastery and the slot of the skill that it replaces.
  DiscardRolledCards(call.db, build);
  call.db.Run(
      "INSERT INTO offers (user_id, build, is_mastery, reshaped, mastery, slot) "
      "VALUES (?, ?, 0, 1, ?, ?)",
      build.characterId, build.number, skill.mastery, skill.slotEquipped);
  // Loaded afresh, since the payments above were given only the account's id and could not update
  // the copy in `call`.
  return std::to_string(LoadAccount(call.db, call.account.id).gold);
}

std::string ResetMasteries(Call& call) {
  return FinishReset(TakeBackUpgrades(call.db, Consume(call, "Mastery Reset Scroll")));
}

std::string ResetSkills(Call& call) {
  const Build build = Consume(call, "Skill Reset Potion");
  // Upgrades are taken back first, while the skills still exist. Once deleted, their masteries
  // could no longer be counted. Skills that must stay lose their upgrades here as well.
  int changes = TakeBackUpgrades(call.db, build);
  for (const SkillData& skill : SkillsIn(call.db, build)) {
    if (!CanBeReplaced(skill, call.character)) continue;
    AddGold(call.db, call.account.id, ForgetSkill(call.db, skill));
    AddOffers(call.db, build, OfferKind::NewSkill, 1);
    // Two replaceable skills of masteries 3 and 1 make 2 changes for the upgrades and 2 for the
    // skills, 4 in all.
    ++changes;
  }
  return FinishReset(changes);
}

std::string ChooseBuild(Call& call) {
  // The form's number is held to 1 up to the number of builds, so a character cannot switch to one
  // it has not bought.
  call.db.Run("UPDATE characters SET current_build = ? WHERE id = ?",
              call.form.Int("build", 1, call.character.number_of_builds), call.character.id);
  return "Build chosen.";
}

// Goes through the same BuyBuild as "Alternate Build" in the shop, so both follow one set of
// rules.
std::string CreateBuild(Call& call) {
  BuyBuild(call.db, call.character);
  return "Build created.";
}

}  // namespace tharn::server
