/*
 * Fills the result panels: ranked players, skill tallies, map stages and achievements. Lists empty
 * their container and then instantiate one row for each entry, so they can be filled again at any
 * time. `TallySkills` joins the damage and help figures to the skills by name, `BestSkillsList`
 * makes a row for each tally, and `UiSkillOutput` words it. Help from elsewhere travels through
 * the same path under a reserved name, which both ends must recognise.
 */
#include "game/battle_ui/result_rows.h"

#include <algorithm>

#include "base/lists.h"
#include "base/strings.h"
#include "engine/render/image.h"
#include "engine/scene/world.h"
#include "engine/text/label.h"
#include "game/assets/skin_loader.h"
#include "game/battle_ui/ui_player_in_game.h"
#include "game/data/cst_looks.h"
#include "game/data/user_data.h"
#include "game/localisation/texts.h"
#include "game/online/login_manager.h"

namespace tharn {
namespace {

constexpr int kPodiumPlaces = 7;
constexpr float kBossScale = 1.5f;
constexpr std::string_view kOutsideHelp = "Outside Help";

// A name without an entry counts as zero, so a skill needs no entry in both maps.
int AmountOf(const OrderedMap<std::string, int>& amounts, const std::string& name) {
  const int* amount = amounts.Find(name);
  return amount ? *amount : 0;
}

std::string HelpLine(const SkillTally& tally, const Texts& texts) {
  const SkillData& skill = tally.skill;
  const bool blocks = skill.skillName == "Shield" || skill.skillName == "Electric Shield";
  const bool isBuff = skill.mainType == "buff";
  // Help from a skill that is neither a buff nor a heal gets a plus: 12 reads +12. Outside help
  // has no main type set, so it must be excluded by name or it would get the plus too.
  const bool bySideEffect = !isBuff && skill.mainType != "heal" && skill.skillName != kOutsideHelp;
  const std::string& buffWord = blocks ? texts.blocked : texts.buff;
  return Fill("<b><color=green>{0}{1}</color></b> {2}", bySideEffect ? "+" : "", tally.help,
              isBuff ? buffWord : texts.heal);
}

}  // namespace

// Takes its own copy of the players, since it drops, sorts and cuts them. Players with equal
// figures keep the order they came in.
void BestPlayerList::Output(int PlayerStats::* figure, std::vector<PlayerStats> players) {
  listDiv->DestroyChildren();
  // Removing the zeros before the cut leaves the places to those who scored, and lets an empty
  // list hide the panel.
  std::erase_if(players, [&](const PlayerStats& stats) { return stats.*figure == 0; });
  std::ranges::stable_sort(players, std::greater(), figure);
  if (Count(players) > kPodiumPlaces) players.resize(kPodiumPlaces);
  SetActive(!players.empty());

  const int myId = LoginManager::Instance()->user->id;
  for (const PlayerStats& stats : players) {
    UserData player;
    player.id = stats.id;
    player.username = stats.username;
    player.skin = stats.skin;
    player.aura = stats.aura;
    player.hardcore = stats.hardcore;
    auto& line = Instantiate<UiPlayerInGame>(row, {listDiv});
    // `player` lives only for this pass of the loop, so the row may use the pointer only during
    // this call.
    line.Output(&player, ToText(stats.*figure), "", myId, -1);
    if (stats.id == myId) line.nameTag->color = kGreen;
  }
}

// With help of 30 for an owned Shield and 50 for a skill not in `skills`, the result is Shield
// with 30, then the outside entry with 50. The outside entry is added after sorting, so it stays
// last however large it is.
std::vector<SkillTally> TallySkills(const std::vector<SkillData>& skills,
                                    const OrderedMap<std::string, int>& damage,
                                    const OrderedMap<std::string, int>& help) {
  std::vector<SkillTally> tallies;
  for (const SkillData& skill : skills) {
    SkillTally tally{skill, AmountOf(damage, skill.skillName), AmountOf(help, skill.skillName)};
    if (tally.damage != 0 || tally.help != 0) tallies.push_back(std::move(tally));
  }
  std::ranges::stable_sort(tallies, std::greater(), [](const SkillTally& tally) {
    // The sum is widened first, because two large `int` figures could overflow.
    return int64_t{tally.damage} + tally.help;
  });

  SkillTally outside{.skill = {.skillName = std::string(kOutsideHelp)}};
  for (const auto& [name, amount] : help) {
    const bool isOwn = FindIf(skills, [&](const SkillData& own) { return own.skillName == name; });
    if (!isOwn) outside.help += amount;
  }
  if (outside.help > 0) tallies.push_back(std::move(outside));
  return tallies;
}

void BestSkillsList::Output(const std::vector<SkillTally>& tallies) {
  listDiv->DestroyChildren();
  SetActive(true);
  for (const SkillTally& tally : tallies) {
    Instantiate<UiSkillOutput>(_uiSkillOutput, {listDiv}).Output(tally);
  }
}

void UiSkillOutput::Output(const SkillTally& tally) {
  const Texts& texts = Texts::Instance();
  const SkillData& skill = tally.skill;
  const auto show = [&](const char* color, const std::string& name, const Sprite* picture) {
    title->text = Fill("<color={0}>{1}</color>", color, name);
    spriteRenderer->sprite = picture;
  };
  // Goes before the other cases, as the reserved name is no real skill and has neither a title nor
  // a picture to look up.
  if (skill.skillName == kOutsideHelp) {
    show("white", texts.outsideHelp, nullptr);
  } else if (skill.skillName.starts_with("pet")) {
    show("#00FFFF", skill.mainType, SkinLoader::Instance().Front(skill.mainType));
  } else {
    show(Cst::MASTERY_COLOR[skill.mastery], texts.skillTitle(skill.skillName),
         SkinLoader::Instance().SkillPicture(skill.skillName));
  }

  std::vector<std::string> lines;
  // A figure of zero adds no line, so a skill that only helped shows a single line without a gap
  // above it.
  if (tally.damage > 0) {
    lines.push_back(Fill("<b><color=orange>{0}</color></b> {1}", tally.damage, texts.damage));
  }
  if (tally.help > 0) lines.push_back(HelpLine(tally, texts));
  result->text = Join(lines, "\n");
}

// Sets every label, mark and colour on each call, so a cell that is used again keeps nothing from
// its previous stage.
void StageOutput::Output(const StageCell& cell) {
  SetActive(true);
  Self().SetLocalScale(cell.isBoss ? kBossScale : 1);
  cleared->SetActive(cell.cleared);
  reveal->SetActive(cell.isCurrent);
  nextMark->SetActive(cell.next);
  unknownMark->SetActive(cell.unknown);
  arrow->SetEnabled(cell.cleared && !cell.isBoss);

  result->text = cell.cleared ? cell.result : "";
  tier->text = cell.unknown ? "" : cell.tier;
  nameText->text = cell.name;

  const bool isLit = cell.cleared || cell.next;
  stage->color = isLit ? kWhite : kGrey;
  enemyIcon->sprite = cell.enemyIcon;
  // Unknown overrides the lighting: the icon is black even on a stage that is lit as the next one.
  enemyIcon->color = cell.unknown ? kBlack : stage->color;
}

void Achievement::Output(const PlayerQuest& quest) {
  const int* goal = Cst::ACHIEVEMENTS_MAX_NUM.Find(quest.title);
  title->text = quest.title;
  description->text = quest.description;
  // Without a known goal the pattern has no second placeholder, and the 0 passed for it is not
  // shown.
  number->text = Fill(goal ? "<color=#7BEC87>{0}</color>/{1}" : "<color=#7BEC87>{0}</color>",
                      quest.num_quests, goal ? *goal : 0);
}

// Counts of A 3, B 1, A 5 give A 5, B 1: a better count replaces the earlier one in its place. On
// a tie the earlier entry stays.
std::vector<PlayerQuest> BestOfEachQuest(const std::vector<PlayerQuest>& quests) {
  std::vector<PlayerQuest> best;
  for (const PlayerQuest& quest : quests) {
    PlayerQuest* known =
        FindIf(best, [&](const PlayerQuest& other) { return other.title == quest.title; });
    if (!known) {
      best.push_back(quest);
    } else if (quest.num_quests > known->num_quests) {
      *known = quest;
    }
  }
  return best;
}

}  // namespace tharn
