/*
 * Keeps a draft in three tables: its row in `drafts`, its cards in `draft_cards` and its skills
 * under the draft build in `skills`. DraftRecord puts the temporary character together from these,
 * and DealCards rolls the next cards from that record, so changes to cards and skills must be
 * stored before dealing.
 */
#include "server/drafts/draft.h"

#include "server/accounts/belongings.h"
#include "server/accounts/records.h"
#include "server/api/call.h"
#include "server/rules/balance.h"
#include "server/rules/draft_rolls.h"
#include "server/skills/builds.h"

namespace tharn::server {

std::optional<DraftRow> FindDraft(Database& db, int characterId) {
  return db.One<DraftRow>("SELECT * FROM drafts WHERE user_id = ?", characterId);
}

DraftRow OwnDraft(Call& call, int id) {
  const auto draft = FindDraft(call.db, call.character.id);
  Require(draft && draft->id == id, Status::NotFound, "That is not your draft.");
  return *draft;
}

UserData DraftRecord(Call& call, const DraftRow& draft) {
  UserData drafted = SummaryRecord(call, draft.user_id);
  // Everybody starts a draft equal.
  drafted.difficulty = 1;
  drafted.hardcore = false;
  drafted.aura.clear();
  drafted.tharn_base_mf = 0;
  drafted.maxHealth = balance::kDraftHealth;

  drafted.draft_id = draft.id;
  drafted.other_player_draft_id = draft.other_player_draft_id;
  drafted.draft_tier = draft.tier;
  drafted.health = draft.health;
  drafted.final_mf = draft.score;
  // The path is not stored but rolled again from the seed, so two drafts with the same seed share
  // a path.
  drafted.draftPaths = RollDraftPath(draft.seed);
  for (DraftPath& level : drafted.draftPaths) {
    level.draft_id = draft.id;
    level.user_id = draft.user_id;
  }

  // ReadSkills has to see the draft build as the current one; the character's own build number is
  // put back afterwards.
  const int build = std::exchange(drafted.current_build, Build::kDraft);
  ReadSkills(call.db, drafted);
  drafted.current_build = build;
  WearDraftCards(drafted, call.db.All<DraftChoice>(
                              "SELECT * FROM draft_cards WHERE draft_id = ? AND chosen", draft.id));
  return drafted;
}

std::vector<int> DraftSlots(const UserData& drafted) {
  return SkillSlots(drafted.autocastSlots, drafted.unlocked_ultimate, drafted.unlocked_breaker);
}

// Takes a copy, because UpdateFields changes the record.
int FullHealth(UserData drafted) {
  drafted.UpdateFields(false);
  return drafted.maxHealth + drafted.maxHealthBonus;
}

void DealCards(Call& call, DraftRow& draft) {
  ++draft.choice_id;
  call.db.Update("drafts", draft);
  // Cards already chosen stay, as they make up the character. Without picks left, the offer simply
  // ends up empty.
  call.db.Run("DELETE FROM draft_cards WHERE draft_id = ? AND NOT chosen", draft.id);
  if (draft.picks_left == 0) return;
  for (const DraftChoice& card :
       RollDraftCards(call.random, DraftRecord(call, draft), draft.picks_left)) {
    call.db.Insert("draft_cards", card, {{"draft_id", draft.id}, {"choice_id", draft.choice_id}});
  }
}

DraftChoices CardsOnOffer(Database& db, const DraftRow& draft) {
  return {db.All<DraftChoice>(
              "SELECT *, ? AS user_id FROM draft_cards WHERE draft_id = ? AND NOT chosen",
              draft.user_id, draft.id),
          draft.rerolls, draft.id, draft.choice_id, draft.tier};
}

}  // namespace tharn::server
