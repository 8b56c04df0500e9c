// All of the sheet that is not a list: who it is, how far along, the stats and the start button.
#include "base/lists.h"
#include "base/strings.h"
#include "engine/platform/device.h"
#include "engine/render/image.h"
#include "engine/scene/world.h"
#include "engine/text/label.h"
#include "game/assets/skin_loader.h"
#include "game/data/cst_looks.h"
#include "game/data/tools.h"
#include "game/data/user_data.h"
#include "game/localisation/texts.h"
#include "game/menu/on_click.h"
#include "game/online/button_loading.h"
#include "game/sheet/item_wording.h"
#include "game/sheet/rank.h"
#include "game/sheet/session.h"
#include "game/sheet/show_player.h"
#include "game/sheet/tharn_output.h"
#include "game/stage/game_modes.h"
#include "game/stage/stage_manager.h"
#include "game/units/lifewell.h"

namespace tharn {
namespace {

// Until then the start button calls for attention.
constexpr int kNoviceTharns = 4;
constexpr int kNoviceGames = 6;

// Empty text hides the label. The test comes first because the text is moved away after it.
void Write(Label& label, std::string text) {
  label.SetActive(!text.empty());
  label.text = std::move(text);
}

void SetBar(Lifewell& bar, int value, int maximum) {
  bar.CurrentHealth = value;
  bar.MaximumHealth = maximum;
}

std::string Percent(int value, const char* color = "green") {
  return Colored(ToText(value), color) + "<size=19>%</size>";
}

// `tharn` counts those already done, as the next one on offer is `tharn` + 1. At LAST_THARN there
// is none left to offer.
bool HasClearedTharns(const UserData& user) { return user.tharn >= Cst::LAST_THARN; }

}  // namespace

void ShowPlayer::OutputIdentity() {
  const Texts& texts = Texts::Instance();
  playerName->text = user->username;
  // Without a skin the picture stays as it was.
  if (!user->skin.empty()) {
    characterFront->sprite = SkinLoader::Instance().SheetPicture(user->skin);
  }

  std::string marks;
  if (user->hardcore) marks = Colored(texts.hardcore, "red") + "\n";
  if (user->difficulty >= 2) {
    marks += Colored(Fill("{0} {1}", texts.difficulty, user->difficulty),
                     Cst::MASTERY_COLOR[user->difficulty + 1]);
  }
  Write(*hardcoreAndTier, std::move(marks));
}

void ShowPlayer::OutputBuilds() {
  builds->SetActive(IsOwn() && user->is_old_system);
  // Builds count from 1 and the buttons from 0, so build 1 is the button at index 0.
  for (int build = 1; build <= Count(selectBuildButtons); ++build) {
    OnClick& button = *selectBuildButtons[build - 1];
    build == user->current_build ? button.Selected() : button.Enable();
    // One that is not owned can still be pressed, to learn how to get it.
    button.title->opacity = build <= user->number_of_builds ? 1 : 0.3f;
  }
}

void ShowPlayer::OutputLevel() {
  const bool hasLevel = !isForDrafts && !user->is_old_system;
  xpBar->SetActive(hasLevel);
  Write(*level, hasLevel ? Fill("{0} {1}", Texts::Instance().level, user->level) : "");
  if (!hasLevel) return;
  // The bar covers the current level alone. If level 4 is reached at 300 XP and level 5 at 500,
  // its maximum during level 4 is 200.
  SetBar(*xpBar, user->XPInCurrentLevel(),
         UserData::XPToReachLevel(user->level + 1) - UserData::XPToReachLevel(user->level));
  xpText->text = Fill("{0} / {1}", xpBar->CurrentHealth, xpBar->MaximumHealth);
}

void ShowPlayer::OutputRank() {
  const bool veteran = !isForDrafts && user->is_old_system && HasClearedTharns(*user);
  Write(*totalMasteryText, veteran ? Fill("Mastery {0}", user->totalMastery) : "");
  // Shown to those of the old system who have done the last tharn, and to those of the new one
  // from a rating of 1. Only the former get the bar below.
  post80->SetActive(veteran || (!isForDrafts && !user->is_old_system && user->pve_elo >= 1));
  if (!post80->IsActive()) return;

  const Rank rank = RankAndStar(user->pve_elo, Texts::Instance());
  rankText->text = rank.name;
  rankText->gradient = Tools::CreateVertexGradient(Cst::MASTERY_COLOR_RGBA[rank.rankIndex]);
  for (int i = 0; i < Count(stars); ++i) stars[i]->color = i < rank.stars ? kWhite : kBlack;
  pveEloBar->SetActive(veteran);
  SetBar(*pveEloBar, rank.currentEloInStar, rank.totalEloNeededForNextStar);
}

void ShowPlayer::OutputStats() {
  // The sum stops at the type's limit where plain addition would overflow.
  const std::string fullHealth =
      Colored(ToText(SaturatingAdd(user->maxHealth, user->maxHealthBonus)), "orange");
  // In a draft health carries over as a current value, so it stands before the maximum.
  health->text =
      isForDrafts ? Colored(ToText(user->health), "green") + " / " + fullHealth : fullHealth;
  moveSpeed->text = Percent(user->moveSpeed, user->moveSpeed < 0 ? "red" : "green");
  castSpeed->text = Percent(user->castSpeed);
  power->text = Percent(user->power);
  range->text = Percent(user->range);
  aoe->text = Percent(user->aoe);
  betterLoots->text = Percent(user->totalMF);
  gold->text = isForInspects ? "?"
               : isForDrafts ? Fill("+{0}%", user->final_mf)
                             : WithThousands(user->gold, Use<Device>().digits);
}

// Clears what an earlier output left, then lets one case fill the button and the texts. The order
// of the cases matters: a draft comes before any question about the account, and an old-system
// record is handled as such even when it is inspected. After a game, OfferToPlayAgain may then
// replace the offer.
void ShowPlayer::OutputStartButton(bool isEndgame) {
  const Texts& texts = Texts::Instance();
  const auto offer = [&](const char* action, const char* mode) {
    startTharnButton->methodToStart = action;
    startTharnButton->variation = mode;
  };
  const auto announce = [&](std::string title, const Tharn* next) {
    nextTharn->SetActive(!isForInspects);
    Write(*tharn, std::move(title));
    TharnOutput::OutputTharnContent(enemyIconPrefab, next ? *next : Tharn{}, *showUpcomingEnemies);
  };

  startTharnButton->SetActive(!isForInspects);
  startTharnOriginalText->originalTitle = texts.start;
  // Both limits must hold: 4 tharns with 5 games still draws attention, while 6 games end it.
  startTharnAnim->SetActive(IsOwn() && user->tharn <= kNoviceTharns &&
                            user->num_survivor_games < kNoviceGames);
  nextTharn->SetActive(false);
  Write(*tharn, "");
  Write(*difficulty, "");
  ShowHeat(false);

  if (isForDrafts) {
    offer("StartDraft", "");
    const int stage = user->draft_tier;
    // Stages count from 0 but are shown from 1: stage 0 reads 1 and previews draftTharns[0]. Past
    // the end of the list an empty Tharn is shown.
    announce(Fill(texts.draftStage, stage + 1),
             IsIndexOf(user->draftTharns, stage) ? &user->draftTharns[stage] : nullptr);
  } else if (user->is_old_system && HasClearedTharns(*user)) {
    // Leaves at once, so the offer to play again does not replace this one, even after a game.
    return offer("StartLadderSearch", "competitive");
  } else if (user->is_old_system) {
    offer("StartGame", "tharn");
    announce(Fill("{0} {1}/{2}", texts.tharn, user->tharn + 1, Cst::LAST_THARN),
             SkinLoader::Instance().tharns.Level(user->tharn + 1));
  } else if (isForInspects) {
    // The heat reached, between buttons that cannot change it.
    Write(*difficulty, Fill("{0} {1}", texts.difficulty, user->heat_completed + 1));
    for (const Ref<OnClick>& button : {minusHeat, plusHeat}) {
      button->SetActive(true);
      button->Disable();
    }
  } else {
    offer("StartGame", "survivor");
    ShowHeat(true);
  }

  const Ref<StageManager> stage = isEndgame ? FindInScene<StageManager>() : nullptr;
  if (stage) OfferToPlayAgain(stage->gameMode);
}

// Replaces the offer with the mode just played. For a mode that is not in the table, or one of the
// two named here, the offer already made stands.
void ShowPlayer::OfferToPlayAgain(const std::string& mode) {
  const int index = IndexOf(Cst::GAMEMODES_TO_INDEX, mode);
  if (index < 0 || mode == "survival" || mode == "worldboss") return;
  startTharnOriginalText->originalTitle = Texts::Instance().playAgain;
  startTharnButton->variation = mode;
  startTharnButton->methodToStart = mode == "competitive" ? "StartLadderSearch" : "StartGame";
  // Must follow the two lines above. For "survivor" it reaches UpdateCoopButton, which reads the
  // variation and may change the method to "StartLadderSearch"; set afterwards, the method would
  // undo that.
  ShowHeat(mode == "survivor");
  if (mode != "survivor") Write(*difficulty, Texts::Instance().gameModesList[index]);
}

void ShowPlayer::ShowHeat(bool shown) {
  // The buttons are shown before the update, since UpdateHeatButtons returns while plusHeat is
  // inactive.
  plusHeat->SetActive(shown);
  minusHeat->SetActive(shown);
  coopBlock->SetActive(shown);
  if (!shown) return;
  UpdateHeatButtons();
  UpdateCoopButton();
}

void ShowPlayer::UpdateHeatButtons() {
  if (!user || !plusHeat->IsActive()) return;
  // Heat runs from 0 to heat_completed and is shown one higher. With 3 completed and 3 selected
  // the text reads 4, minus works and plus does not.
  const int heat = GameModes::Instance()->survivor_tier;
  heat > 0 ? minusHeat->Enable() : minusHeat->Disable();
  heat < user->heat_completed ? plusHeat->Enable() : plusHeat->Disable();
  Write(*difficulty, Fill("{0} {1}", Texts::Instance().difficulty, heat + 1));
}

void ShowPlayer::UpdateCoopButton() {
  // The other modes have a start method of their own, which must not be overwritten here.
  if (startTharnButton->variation != "survivor") return;
  const bool together = GameModes::Instance()->isCoop;
  coop->text = together ? "Co-op (" + Texts::Instance().beta + ")" : "Solo";
  startTharnButton->methodToStart = together ? "StartLadderSearch" : "StartGame";
}

}  // namespace tharn
