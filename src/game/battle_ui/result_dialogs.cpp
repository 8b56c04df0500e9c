/*
 * Turns the rewards of a finished game into a headline and details, and a pet's progress into a
 * few lines of news. `JudgeGame` runs through its cases from top to bottom and the first that fits
 * decides, so their order is part of the rules. The helpers build their text from the records
 * without changing them. Some lines are drawn at random, so equal results may read differently.
 */
#include "game/battle_ui/result_dialogs.h"

#include "base/maths.h"
#include "base/strings.h"
#include "engine/scene/world.h"
#include "game/battle_ui/tharn_grades.h"
#include "game/data/cst_looks.h"
#include "game/data/reward_records.h"
#include "game/data/tools.h"
#include "game/data/user_data.h"
#include "game/localisation/texts.h"

namespace tharn {
namespace {

Verdict ScoreChange(float change, const char* board, int ranking, const Texts& texts) {
  // A loss brings its own minus sign, so only a gain needs a written plus: 12 becomes +12, while
  // -8 stays -8.
  const char* pattern =
      change > 0 ? "<color=green><b>+{0}</b></color> {1}" : "<color=red><b>{0}</b></color> {1}";
  return {Fill(pattern, change, Fill(texts.score, board)),
          Fill("World Ranking : <b><color=green>{0}</color></b>", ranking)};
}

Verdict Survival(const UserRewards& rewards, const Texts& texts) {
  // Tested first, so such a game mentions neither a personal best nor the time survived.
  if (rewards.multiplayer == 1) return {texts.podiumsDialog1Helped, texts.podiumsDialog2Helped};
  return {rewards.survivalBest >= 1 ? texts.newPersonalBest : texts.podiumsDialog1Survival,
          Fill(texts.podiumsDialog2Survival,
               Tools::SecondsToMinutes(static_cast<float>(rewards.survival_time)))};
}

std::string Medal(const TharnDetails& details, const Texts& texts) {
  return Fill(texts.podiumsDialog1Tharn, texts.RatingToMedal(details.rating));
}

// The details are stacked from optional parts. The first part is either a congratulation or a
// comparison of times, because a first success has no earlier time to compare with.
Verdict DraftLevel(const UserRewards& rewards, const Texts& texts) {
  const TharnDetails& details = rewards.tharnDetails;
  Verdict verdict{Medal(details, texts)};
  if (IsQuickest(details)) verdict.headline += "\n" + texts.quickestEver;
  verdict.details =
      IsFirstSuccess(details)
          ? Fill(texts.podiumsDialog2TharnFirst, Rng().Pick(texts.congratsDialog)) + "\n\n"
          : TimeComparison(details, texts);
  if (!details.gotHit) verdict.details += texts.wowNoHit + "\n\n";
  if (rewards.extra_rerolls > 0) verdict.details += Fill(texts.extraReroll, rewards.extra_rerolls);
  return verdict;
}

Verdict Defeat(const TharnDetails& details, std::string_view mode, const Texts& texts) {
  Verdict verdict{Rng().Pick(texts.defeatDialog)};
  if (mode != "tharn") return verdict;
  // Testing for no successes first also keeps the division below from dividing by zero. With 31
  // tries and 4 successes the text gets 7.75 rounded to 8 tries for each success.
  verdict.details =
      details.total_successes == 0
          ? texts.podiumsDialog2TharnFailedNoOther
          : Fill(texts.podiumsDialog2TharnFailed,
                 RoundToInt(static_cast<double>(details.total_tries) / details.total_successes),
                 details.average_health_percent);
  return verdict;
}

}  // namespace

Verdict JudgeGame(const UserRewards& rewards, const UserData& account, std::string_view mode,
                  bool won, bool skipped) {
  const Texts& texts = Texts::Instance();
  // A change of score outranks everything below, so a rated game that was lost or skipped still
  // reports its score. Zero stands for no change and falls through to the other cases.
  if (rewards.pve_elo != 0) return ScoreChange(rewards.pve_elo, "PvE", account.pveRanking, texts);
  if (rewards.pvp_elo != 0) return ScoreChange(rewards.pvp_elo, "PvP", account.pvpRanking, texts);
  if (skipped) return {texts.podiumsDialog1Skipped, texts.podiumsDialog2Skipped};
  if (!won) return Defeat(rewards.tharnDetails, mode, texts);

  if (mode == "arena") return {texts.podiumsDialog1Arena};
  if (mode == "competitive") return {texts.podiumsDialog1Competitive};
  if (mode == "worldboss") return {texts.podiumsDialog1WB};
  if (mode == "survival") return Survival(rewards, texts);
  if (mode == "tharn") return {Medal(rewards.tharnDetails, texts)};
  if (mode == "draft") return DraftLevel(rewards, texts);
  // A win in a mode not named above leaves both texts empty.
  return {};
}

// The level alone is not enough: a pet that was already at level 1 and gained nothing has
// `levelup` at 0.
bool HasJustHatched(const PetData& pet) { return pet.levelup > 0 && pet.GetLevel() == 1; }

std::string PetNews(const PetData& pet) {
  const Texts& texts = Texts::Instance();
  if (pet.levelup <= 0) return {};
  // Hatching is told by itself; skills and breeding are passed over for this pet.
  if (HasJustHatched(pet)) return Fill(texts.hasHatched, pet.type) + "\n\n";

  std::string news = Fill(texts.leveledUp, pet.type) + "\n\n";
  if (!pet.newSkill.empty()) {
    // The results name a new skill as the server does; an upgrade is named in the player's words.
    news += Fill(texts.itLearned, pet.newSkill);
    // Continues the sentence begun above, which is why the full stop is only added afterwards.
    if (pet.skill4 == pet.newSkill) news += texts.fromItsParents;
    news += ".\n\n";
  } else if (!pet.upgradedSkill.empty()) {
    const std::string upgrade =
        Fill("<color={0}>{1} {2}</color>", Cst::MASTERY_COLOR[pet.upgradedSkillMastery + 1],
             texts.skillTitle(pet.upgradedSkill), Tools::Roman(pet.upgradedSkillMastery));
    news += Fill(texts.itLearned, upgrade) + ".\n\n";
  }
  if (pet.breed_gained > 0) news += texts.itIsAbleToBreed;
  return news;
}

}  // namespace tharn
