/*
 * Starts, loads and advances a draft. StartDraft deals the first cards, and TakeDraftCard and
 * RerollDraftCards replace them through DealCards, which also stores the row they changed. While
 * picks are left the client usually gets the cards on offer, and after the last pick the finished
 * character. Two players can draft together: the guest names the host's draft and the two rows are
 * linked to each other.
 */
#include "server/drafts/draft_endpoints.h"

#include "base/maths.h"
#include "server/accounts/records.h"
#include "server/accounts/unlocks.h"
#include "server/api/call.h"
#include "server/drafts/draft.h"
#include "server/rules/balance.h"
#include "server/skills/builds.h"

namespace tharn::server {
namespace {

// The unit takes the credentials of its own requests from this record.
std::string OwnDraftText(Call& call, const DraftRow& draft) {
  UserData drafted = DraftRecord(call, draft);
  drafted.password = call.digest;
  return RecordText(drafted);
}

std::string OfferOrRecord(Call& call, const DraftRow& draft) {
  return draft.picks_left > 0 ? ToJson(CardsOnOffer(call.db, draft)) : OwnDraftText(call, draft);
}

// The draft that the caller has been asked to join, if the form names one.
std::optional<DraftRow> HostsDraft(Call& call) {
  const int id = call.form.IntOr("other_player_draft_id", -1);
  if (id <= 0) return std::nullopt;
  // `partner_id` is an account's id, so the invited player may join with any character. Once the
  // host has moved past tier 0 or the draft is over, it can no longer be joined.
  const auto draft = call.db.One<DraftRow>(
      "SELECT * FROM drafts WHERE id = ? AND partner_id = ? AND tier = 0 AND NOT is_over", id,
      call.account.id);
  Require(draft.has_value(), Status::Forbidden, "That draft is not open to you.");
  return draft;
}

// A client that was closed in the middle of a fight remembers the wounds, never a healing.
void ApplyBackupHealth(Call& call, DraftRow& draft) {
  if (call.form.IntOr("backup_health_draft_id", -1) != draft.id) return;
  const int backup = ToInt(call.form.FloatOr("backup_health", draft.health, -1e9f, 1e9f));
  // With 300 stored, a backup of 120 gives 120, one of 500 leaves 300, and one of 0 gives 1, so a
  // backup cannot kill the character.
  draft.health = std::min(draft.health, std::max(backup, 1));
  call.db.Update("drafts", draft);
}

// A slot that has just opened takes a skill from the inventory.
void FillFreeSlots(Database& db, const UserData& drafted) {
  auto waiting = drafted.inventorySkills.begin();
  for (const int slot : DraftSlots(drafted)) {
    if (waiting == drafted.inventorySkills.end()) return;
    // An occupied slot is passed over without using up a waiting skill. With slots 1, 2 and 3 and
    // a skill in 1, the first waiting skill goes to 2 and the second to 3.
    if (std::ranges::count(drafted.equippedSkills, slot, &SkillData::slotEquipped)) continue;
    db.Run("UPDATE skills SET slotEquipped = ? WHERE id = ?", slot, (waiting++)->id);
  }
}

}  // namespace

std::string StartDraft(Call& call) {
  Database& db = call.db;
  const auto hosts = HostsDraft(call);
  // A guest needs no unlock of their own, but a dead character cannot draft even when invited.
  Require(!call.character.IsDead() && (hosts || HasUnlocked(call.character, "Draft")),
          Status::Forbidden, "You cannot play this mode without unlocking it.");
  const int otherPlayer = call.form.IntOr("other_player", -1);
  DraftRow draft{.user_id = call.character.id,
                 .seed = hosts ? hosts->seed : call.random.Int(0, Form::kMax),
                 .partner_id = otherPlayer > 0 ? LoadCharacter(db, otherPlayer).main_id : 0,
                 .other_player_draft_id = hosts ? hosts->id : -1,
                 .health = balance::kDraftHealth,
                 .rerolls = balance::kDraftRerolls,
                 .picks_left = balance::kDraftOpeningSkills};

  // A character has one draft at a time, so the old row goes, together with the skills learnt in
  // it, which would otherwise show up in the new one.
  db.Run("DELETE FROM drafts WHERE user_id = ?", draft.user_id);
  db.Run("DELETE FROM skills WHERE user_id = ? AND build = ?", draft.user_id, Build::kDraft);
  draft.id = db.Insert("drafts", draft);
  // Completes the link from the host's side, which needs the id that the insert has just given.
  if (hosts)
    db.Run("UPDATE drafts SET other_player_draft_id = ? WHERE id = ?", draft.id, hosts->id);
  // Comes before the deal, because the cards are rolled from a record that includes the draft's
  // skills.
  GiveDefenceSkill(db, Build::Draft(draft.user_id));
  DealCards(call, draft);
  return ToJson(CardsOnOffer(db, draft));
}

std::string LoadDraft(Call& call) {
  const int id = call.form.IntOr("draft_id", -1);
  auto draft = id > 0 ? OwnDraft(call, id) : FindDraft(call.db, call.character.id);
  // Without an id the client asks whether there is a draft to resume, and an empty answer means
  // no. With an id, a draft that is over is still returned.
  if (!draft || (id <= 0 && draft->is_over)) return "";
  ApplyBackupHealth(call, *draft);
  return id > 0 ? OwnDraftText(call, *draft) : OfferOrRecord(call, *draft);
}

std::string TakeDraftCard(Call& call) {
  DraftRow draft = OwnDraft(call, call.form.Int("draft_id"));
  // Checks and takes the card in one statement: a card of another draft, or one already chosen,
  // matches no row.
  const auto card = call.db.One<DraftChoice>(
      "UPDATE draft_cards SET chosen = 1 WHERE id = ? AND draft_id = ? AND NOT chosen RETURNING *",
      call.form.Int("item_id"), draft.id);
  Require(card.has_value(), Status::Conflict, "That card is not on offer.");

  // Read after the card was marked as chosen, so a slot that the card opens is already among
  // DraftSlots.
  const UserData drafted = DraftRecord(call, draft);
  if (card->type == "skill")
    LearnSkill(call.db, Build::Draft(draft.user_id), card->name, card->mastery,
               DraftSlots(drafted));
  if (card->type == "special") FillFreeSlots(call.db, drafted);
  if (card->type == "stats" && card->name == "health") draft.health += card->amount;
  // Does not drop below zero: after the last pick DealCards leaves no card on offer, so the update
  // above finds none.
  --draft.picks_left;
  DealCards(call, draft);
  return OfferOrRecord(call, draft);
}

std::string RerollDraftCards(Call& call) {
  DraftRow draft = OwnDraft(call, call.form.Int("draft_id"));
  Require(draft.picks_left > 0 && draft.rerolls > 0, Status::Conflict, "There is no reroll left.");
  // Stored by the DealCards below. A reroll costs no pick.
  --draft.rerolls;
  DealCards(call, draft);
  return ToJson(CardsOnOffer(call.db, draft));
}

}  // namespace tharn::server
