// The results' smaller panels. Each is filled here, and shown by the sequence.

#include <algorithm>

#include "base/strings.h"
#include "engine/render/image.h"
#include "engine/scene/world.h"
#include "engine/text/label.h"
#include "game/assets/sound_manager.h"
#include "game/battle_ui/end_stage_screen.h"
#include "game/battle_ui/result_dialogs.h"
#include "game/battle_ui/result_rows.h"
#include "game/battle_ui/tharn_grades.h"
#include "game/data/user_data.h"
#include "game/localisation/texts.h"
#include "game/menu/close_screen.h"
#include "game/menu/on_click.h"
#include "game/online/login_manager.h"
#include "game/online/web_api.h"
#include "game/sheet/item_icon.h"
#include "game/stage/stage_manager.h"

namespace tharn {
namespace {

constexpr int kMostStarsShown = 10;
constexpr float kHatchingTime = 3.2f;
constexpr float kReadingTime = 3;  // before a notice can be closed

Sound_UiManager& Sound() { return *SoundManager::Instance().ui; }

std::string Plus(int amount) { return amount > 0 ? Fill("+{0}", amount) : ""; }

// The target is held by value because the routine goes on after its caller has returned.
Routine DelayedApparition(Ref<Object> target, float delay) {
  target->SetActive(false);
  co_await GameSeconds(delay);
  target->SetActive(true);
}

}  // namespace

void EndStageScreen::OutputStars() {
  starZone->DestroyChildren();
  // A gain of 13 shows 10 stars; a gain of 0 shows none, though the fireworks still start.
  for (int i = 0; i < std::min(userRewards.gainedStars, kMostStarsShown); ++i) {
    Instantiate(starPrefab, {starZone});
  }
  StartFireworks(*fireworksZone2);
}

// The loop in Fireworks has no end of its own, so the started routine is kept in fireworks_ for
// others to reach.
void EndStageScreen::StartFireworks(Object& zone) { fireworks_ = StartRoutine(Fireworks(zone)); }

Routine EndStageScreen::Fireworks(Ref<Object> zone) {
  while (true) {
    Instantiate(fireWorksPrefab, {zone});
    co_await GameSeconds(Rng().Float(0.5f, 1));
  }
}

void EndStageScreen::OutputPodiums() {
  // Stands in for the podium where a ranking makes no sense: both lists are empty for a lone
  // player, and healing is ranked only in competitive games.
  const std::vector<PlayerStats> nobody;
  const bool isShared = playerCount > 1;
  bestDPS->Output(&PlayerStats::damage, isShared ? podium_ : nobody);
  bestHeal->Output(&PlayerStats::heal,
                   isShared && stageManager->IsMode("competitive") ? podium_ : nobody);

  const Verdict verdict =
      JudgeGame(userRewards, Account(), stageManager->gameMode, IsWon(), tharnSkipped);
  Say(*podiumsDialog1, verdict.headline);
  Say(*podiumsDialog2, verdict.details);
}

void EndStageScreen::OutputCorruptTharn() {
  const Texts& texts = Texts::Instance();
  const auto say = [this](const std::string& first, const std::string& second) {
    Say(*skipTharnDialog, first);
    Say(*skipTharnDialog2, second);
  };
  const int maxFails = MaxFails(stageManager->tier, stageManager->difficulty, Account().hardcore);
  // With a limit of 3, one counted fail leaves 3 - 1 - 1 = 1 try, and two leave none, which forces
  // the skip.
  const int triesLeft = maxFails - userRewards.tharnDetails.num_fails - 1;
  // A negative limit means that no number of fails forces a skip. Without the first test,
  // triesLeft would be below zero and force it at once.
  const bool mustSkip = maxFails >= 0 && triesLeft <= 0;
  skipTharn->SetActive(mustSkip);
  keepTrying->SetActive(!mustSkip);

  // Comes before the limits because its texts replace theirs. The button's usual closing is turned
  // off, so that pressing it leads to the menu instead.
  if (Account().hardcore) {
    say(texts.youDied, texts.deadDetails);
    keepTrying->title->text = texts.abandon;
    keepTrying->Get<CloseScreen>()->SetEnabled(false);
    keepTrying->methodToStart = "ToMenu";
  } else if (maxFails < 0) {
    say(texts.skipTharnDialogNopeB, texts.skipTharnDialog);
  } else if (mustSkip) {
    say(texts.skipTharnDialogForced, {});
    StartRoutine(WatchSkip());
  } else {
    say(Fill(texts.skipTharnDialog1, triesLeft), {});
  }
}

// A skip that works restarts the sequence, which ends this. One that does not must not trap the
// player.
Routine EndStageScreen::WatchSkip() {
  while (true) {
    // A disabled button is taken as a skip in progress. The second wait ends when the button comes
    // back or the web timeout has passed; either way the button is enabled and the other way out
    // appears. The loop then watches for the next press.
    co_await WaitUntil([this] { return !skipTharn->isEnabled; });
    co_await WaitUntil([this] { return skipTharn->isEnabled; }, WebApi::kTimeout);
    skipTharn->Enable();
    keepTrying->SetActive(true);
  }
}

void EndStageScreen::OutputAchievements() {
  achievementListZone->DestroyChildren();
  // The zone is emptied first, so running the sequence again does not list the quests twice.
  for (const PlayerQuest& quest : BestOfEachQuest(userRewards.quests)) {
    Instantiate<Achievement>(_achievement, {achievementListZone}).Output(quest);
  }
  Sound().PlayLootSound();
}

void EndStageScreen::OutputStatsGain() {
  Say(*statsGainDialog, {});
  // A gain of 0 or less leaves its label blank instead of showing "+0".
  Say(*healthGain, Plus(userRewards.maxHealthGain));
  Say(*betterLootsGain, Plus(userRewards.mfGain));
  Sound().QuickPlay("heal");
}

// Shares its three labels with OutputStatsGain. Each of the two writes all three, so nothing is
// left over from the other.
void EndStageScreen::OutputDraftHeal() {
  const Texts& texts = Texts::Instance();
  Say(*statsGainDialog, Rng().Pick(texts.statGainDialog));
  Say(*healthGain, texts.fullHeal);
  Say(*betterLootsGain, {});
  Sound().QuickPlay("heal");
}

void EndStageScreen::OutputPets() {
  showPets->SetActive(true);
  petShowdown->DestroyChildren();
  std::string news;
  for (const PetData& pet : userRewards.pets) {
    AddPetIcon(pet);
    news += PetNews(pet);
    if (pet.levelup > 0) Sound().PlayLootSound();
    // The hatching runs beside this loop. The collected news is set below, and the line about the
    // hatched pet replaces it when the egg's time is up.
    if (HasJustHatched(pet)) StartRoutine(ShowHatchedEggContent(pet.tier, pet.type));
  }
  Say(*petsDialog, std::move(news));
}

void EndStageScreen::AddPetIcon(const PetData& pet) {
  Object& place = Instantiate(petPlace, {petShowdown});
  place.FindInChildren<Label>()->text = Fill("+{0} XP", pet.xp_gained);

  auto& icon = Instantiate<ItemIcon>(petIconPrefab, {place.Child("Icon")});
  icon.pet = pet;
  icon.itemTooltip = petTooltip;
  icon.OutputPetIcon({.disabled = true, .showUpgrade = pet.levelup > 0});
  if (pet.GetLevel() <= 1) return;
  // A new skill takes precedence over a plain level-up, so at most one of the two animations is
  // turned on here, and none for a pet at level 1.
  if (!pet.newSkill.empty()) {
    icon.itemAnim2->SetActive(true);
  } else if (pet.levelup > 0) {
    icon.itemAnim1->SetActive(true);
  }
}

// The type is copied because the routine outlasts the loop that started it. While the egg is
// shown, the pets and the OK button are hidden, so the panel cannot be confirmed with that button
// before the reveal.
Routine EndStageScreen::ShowHatchedEggContent(int tier, std::string type) {
  const auto showEgg = [this](bool shown) {
    hatchedEgg->SetActive(shown);
    petShowdown->SetActive(!shown);
    buttonOk4->SetActive(!shown);
  };
  showEgg(true);
  co_await GameSeconds(kHatchingTime);
  Say(*petsDialog, Fill(Texts::Instance().itsATierX, tier, type));
  showEgg(false);
}

void EndStageScreen::ShowUnlocks(const UnlockNotice& notice) {
  FillUnlocks(notice);
  // The button is hidden until the reading time has passed. ShowFinalUnlocks fills the same panel
  // without this delay or the sound.
  StartRoutine(DelayedApparition(buttonOk1, kReadingTime));
  Sound().QuickPlay("loot2");
}

void EndStageScreen::ShowFinalUnlocks() {
  const Texts& texts = Texts::Instance();
  FillUnlocks({texts.finalUnlocks1, Fill(texts.finalUnlocks2, Account().difficulty + 1)});
}

// The mode decides the layout: without one, the animation and the mode button are hidden. With
// one, the button receives the action to start and the mode as its variation, and "draft" also
// brings up the tickets.
void EndStageScreen::FillUnlocks(const UnlockNotice& notice) {
  const Texts& texts = Texts::Instance();
  const bool isMode = !notice.mode.empty();
  unlockedHeading->text = notice.isTip ? texts.didYouKnowTitle : texts.unlockedHeading;
  Say(*unlockedTitle, notice.title);
  Say(*unlockedDetails, notice.details);
  unlockAnimation->SetActive(isMode);
  draftTickets->SetActive(notice.mode == "draft");
  unlockedGameMode->SetActive(isMode);
  unlockedGameMode->methodToStart = notice.action;
  unlockedGameMode->variation = notice.mode;
  // The picture's name is built from the mode, so "draft" looks up "mode/draft"; without a mode
  // there is no name to look up.
  if (isMode) unlockedPicture->sprite = SpriteNamed("mode/" + notice.mode);
}

}  // namespace tharn
