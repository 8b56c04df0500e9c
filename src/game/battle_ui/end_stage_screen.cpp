/*
 * Runs the screens that follow a stage as one coroutine. Output resets the panels, reads the
 * server's answer into userRewards and podium_, and then awaits four groups of panels in a fixed
 * order. A panel is filled by its own method and then given to Present, which waits until it is
 * closed, so two groups can reuse the same panel. The later steps decide from screen, userRewards
 * and stageManager, which therefore have to be set first. Training, an unreadable answer and an
 * answer without an entry for this account go straight to the character sheet.
 */
#include "game/battle_ui/end_stage_screen.h"

#include <algorithm>

#include "base/lists.h"
#include "base/log.h"
#include "base/strings.h"
#include "engine/audio/sound_source.h"
#include "engine/render/image.h"
#include "engine/scene/world.h"
#include "engine/text/label.h"
#include "game/assets/main_text.h"
#include "game/assets/sound_manager.h"
#include "game/battle_ui/choose_skill.h"
#include "game/battle_ui/result_rows.h"
#include "game/battle_ui/show_draft_choices.h"
#include "game/battle_ui/tharn_grades.h"
#include "game/battle_ui/ui.h"
#include "game/data/cst.h"
#include "game/data/prices.h"
#include "game/data/tools.h"
#include "game/data/user_data.h"
#include "game/localisation/texts.h"
#include "game/menu/on_click.h"
#include "game/online/login_manager.h"
#include "game/online/room_controller.h"
#include "game/sheet/item_in_shop.h"
#include "game/sheet/show_player.h"
#include "game/stage/game_modes.h"
#include "game/stage/stage_manager.h"
#include "game/units/tools_room.h"
#include "rooms/client/client.h"

namespace tharn {
namespace {

// Compared with the tier inside the answer's draft choices, not with the tier of the stage.
constexpr int kDraftHealTier = 5;
// A draft won at this tier is over: it earns the closing fanfare and leads to the end of the draft
// instead of new choices.
constexpr int kLastDraftTier = 9;
constexpr float kMusicPitch = 0.8f;
constexpr Color kDefeatColor = Color::Hex(0xE2574A);
constexpr Color kDefeatLight{0.5f, 0.42f, 0.45f};

bool IsMaster() { return Use<rooms::Client>().IsMaster(); }

}  // namespace

// Needs a logged-in user, as the pointer is dereferenced unchecked.
UserData& EndStageScreen::Account() { return *LoginManager::Instance()->user; }

// The text is trimmed first, so one made only of blanks hides the holder too. The label must have
// a parent, since that is what gets shown or hidden.
void EndStageScreen::Say(Label& label, std::string text) {
  label.text = Trim(text);
  label.Self().Parent()->SetActive(!label.text.empty());
}

Routine EndStageScreen::Output(bool skippedTharn) {
  Log::Debug("Outputting endstage screen");
  if (!stageManager) stageManager = FindInScene<StageManager>();
  showingEndstage = true;
  tharnSkipped = skippedTharn;
  // A skipped level counts as won. This has to precede everything that asks IsWon().
  if (tharnSkipped) screen = 1;
  DefaultOutputState();
  if (stageManager->IsMode("training")) co_return OutputSkillStats();

  SettleDown();
  // A skipped level was not fought, and has nobody's figures to rank.
  podium_.clear();
  // After a skip the stage has already filled userRewards, so no answer is parsed.
  const Answer answer = tharnSkipped ? Answer::Read : ReadRewards();
  // An account without an entry still hears the fanfare, which depends on the stage alone, and
  // then goes to the sheet. Only an unreadable answer is silent.
  if (answer != Answer::Unreadable) PlayVictorySound();
  if (answer != Answer::Read) co_return OutputSkillStats();

  // A won level is the account's latest; a lost one leaves it a level short, and still has a tip.
  std::optional<UnlockNotice> notice;
  if (stageManager->IsMode("survivor") ||
      (stageManager->IsMode("tharn") && (Account().tharn == stageManager->tier || !IsWon()))) {
    const Ref<Ui> ui = stageManager->ui;
    // Worked out before the first panel is awaited and kept until ShowNews. Without a HUD the
    // joystick counts as unused.
    notice = CheckUnlocks(Account(), {.mode = stageManager->gameMode,
                                      .won = IsWon(),
                                      .reward = userRewards.reward,
                                      .usesJoystick = ui && ui->usesJoystick});
  }

  // The early exits above never get here, so their heading stays as DefaultOutputState left it,
  // hidden.
  OutputOutcome();
  co_await ShowStanding();
  co_await ShowGains();
  co_await ShowNews(std::move(notice));
  co_await Finish();
}

void EndStageScreen::DefaultOutputState() {
  for (const Ref<Object>& panel :
       {showMap, showStars, showPodiums, showLoots, showCorruptTharn, showUnlocks, showAchievements,
        showStatsGain, showPets, showSkills, lobbyPlayerList, showDraftChoices->content}) {
    panel->SetActive(false);
  }
  showAlternateBuild->SetActive(false);
  showIncentiveMastery->SetActive(false);
  chooseSkill->SetActive(false);
  Say(*outcome, {});
  showPlayer->SetActive(true);
  showPlayer->Hide();
  showDraftPlayer->Hide();
  showDraftPlayer->SetActive(false);
  showDraftChoices->DraftUser();
}

void EndStageScreen::OutputOutcome() {
  const Texts& texts = Texts::Instance();
  // These modes count any end as a win, so only a finished run deserves the word.
  const bool isOpenEnded = stageManager->IsMode("survival", "worldboss", "world") || tharnSkipped ||
                           (stageManager->IsMode("survivor") &&
                            stageManager->survivor_stage <= Cst::LAST_STAGE_SURVIVOR);
  // The two lists run in parallel: the position of the mode in the first picks its name in the
  // second. An unlisted mode gets an empty name, and an open-ended win then has no heading.
  const int titleIndex = IndexOf(Cst::GAMEMODES_TO_INDEX, stageManager->gameMode);
  const std::string modeName = titleIndex >= 0 ? texts.gameModesList[titleIndex] : "";

  Say(*outcome, !IsWon() ? texts.defeat : isOpenEnded ? modeName : texts.victory);
  if (!IsWon()) outcome->color = kDefeatColor;
  backdrop->color = IsWon() ? kWhite : kDefeatLight;
}

void EndStageScreen::SettleDown() {
  SetTimeScale(1);
  // Both the HUD and its button may be missing; then there is nothing to redirect.
  if (const Ref<Ui> ui = stageManager->ui; ui && ui->readyToChooseButton) {
    ui->readyToChooseButton->methodToStart = "ReadyToChooseFromGame";
  }
  Sound_MusicManager& music = *SoundManager::Instance().music;
  music.isRandomMusic = false;
  music.audioSource->volume = music.baseVolume;
  music.ChangePitch(kMusicPitch, 0);
  music.PlayAtRandomTime("BGM03prairie (post-game)");
  RoomController::Instance()->UpdatePlayerList();
}

// Parses the server's text and picks out this account's entry. The text is cleared only once it
// has parsed, so an unreadable one stays in rewardsResult. Unless the result is Read, userRewards
// and podium_ are left untouched.
EndStageScreen::Answer EndStageScreen::ReadRewards() {
  Log::Debug("Rewards: {}", rewardsResult);
  const std::optional<ListUserRewards> answer = FromJson<ListUserRewards>(rewardsResult);
  if (!answer) {
    Log::Error("The rewards of the game are unreadable");
    MainText::Show(Texts::Instance().errorGrellNotified, 3);
    LoginManager::Instance()->ErrorLog("Unreadable rewards", rewardsResult);
    return Answer::Unreadable;
  }
  rewardsResult.clear();

  const UserRewards* own =
      FindIf(answer->rewards, [](const UserRewards& entry) { return entry.id == Account().id; });
  if (!own) return Answer::NotForMe;
  // The entry lies inside the local answer, so it is copied to outlive this method.
  userRewards = *own;
  // The figures come from the first entry, whichever account it belongs to. That front() exists
  // follows from having found an entry above.
  podium_ = answer->rewards.front().players;
  return Answer::Read;
}

void EndStageScreen::PlayVictorySound() const {
  const StageManager& stage = *stageManager;
  if (!IsWon() || stage.IsMode("survival", "worldboss")) return;
  const std::string_view sound = VictorySound(stage.gameMode, stage.tier, stage.guardiansKilled);
  if (!sound.empty()) SoundManager::Instance().ui->QuickPlay(sound);
}

// The order of the tests matters. A draft won at tier 9 gives "end_act" before any guardian is
// looked at, and "tharn" returns on its own line, with a sound only when the tier is the boss of
// its act.
std::string_view VictorySound(std::string_view mode, int tier,
                              const std::vector<std::string>& guardiansKilled) {
  // The last level of the table closes the act, whatever the mode it was played in.
  if (tier == Cst::LAST_THARN || (mode == "draft" && tier == kLastDraftTier)) return "end_act";
  if (mode == "tharn") return ActOf(tier).boss == tier ? "levelup" : "";
  // Luci counts in "competitive" only, Glacius in every mode that gets this far. An arena won with
  // Glacius killed therefore gives "triumph2", not "triumph".
  if ((mode == "competitive" && Contains(guardiansKilled, "Luci")) ||
      Contains(guardiansKilled, "Glacius")) {
    return "triumph2";
  }
  return mode == "arena" ? "triumph" : "";
}

// Callers fill the panel before this call, so fireworks started during the filling burn while it
// is open and end with it. Closing is left to others: this only waits for the panel to become
// inactive.
Routine EndStageScreen::Present(Ref<Object> panel) {
  panel->SetActive(true);
  co_await WaitUntil([panel] { return !panel->IsActive(); });
  fireworks_.Stop();
}

// Where the game has put the player: on the map, in the ranks and among the others.
Routine EndStageScreen::ShowStanding() {
  if (stageManager->IsMode("tharn") && IsWon()) {
    OutputActMap();
    co_await Present(showMap);
  }
  if (stageManager->IsMode("survivor") && !stageManager->stageResults.empty()) {
    OutputRunMap();
    co_await Present(showMap);
  }
  if (userRewards.gainedStars > 0) {
    Log::Debug("showing stars");
    OutputStars();
    co_await Present(showStars);
    Log::Debug("hiding stars");
  }
  // These three modes rank even a lone player; elsewhere it takes at least two.
  if (playerCount > 1 || stageManager->IsMode("draft", "competitive", "survival")) {
    OutputPodiums();
    co_await Present(showPodiums);
  }
}

Routine EndStageScreen::ShowGains() {
  // Borrows the panel that ShowNews may open again for health gains. That works because this one
  // is awaited until it is closed.
  if (stageManager->IsMode("draft") && IsWon() && userRewards.draftChoices.tier == kDraftHealTier) {
    OutputDraftHeal();
    co_await Present(showStatsGain);
  }
  if (!userRewards.loots.empty() || userRewards.gold > 0 || userRewards.xp > 0 ||
      userRewards.feedGain > 0) {
    // The player need not sit through the bar's animation.
    const RoutineHandle filling = StartRoutine(OutputLoots());
    co_await Present(showLoots);
    filling.Stop();
  }
  // Only the master of the room gets this panel; the others go on to the skill choice.
  if (stageManager->IsMode("tharn") && !IsWon() && IsMaster()) {
    OutputCorruptTharn();
    co_await Present(showCorruptTharn);
  }
  co_await OfferSkill();
}

// Opens the skill choice if a won level, a star under the old system or a level-up grants one, and
// otherwise returns at once. Several grants together still open it once.
Routine EndStageScreen::OfferSkill() {
  // A mod counts as present when its first choice is filled in.
  const bool hasMod = !userRewards.newMods.choice1.empty();
  const bool levelGrantsChoice =
      stageManager->IsMode("tharn") && Account().tharn == stageManager->tier && IsWon() &&
      (userRewards.reward == "skill" || userRewards.reward == "mastery" || hasMod);
  const bool starGrantsChoice = Account().is_old_system && userRewards.gainedStars >= 1;
  if (!levelGrantsChoice && !starGrantsChoice && userRewards.levelup < 1) co_return;

  Say(*outcome, {});
  chooseSkill->SetActive(true);
  if (hasMod) Log::Debug("new mod {}", userRewards.newMods.skill_name);
  co_await chooseSkill->StartRoutine(chooseSkill->Output(
      true, hasMod ? std::optional(userRewards.newMods) : std::nullopt, userRewards.levelup > 0));
  // If the chooser is already closed when its Output ends, no sound is played and the wait below
  // is over immediately.
  if (chooseSkill->IsActive()) SoundManager::Instance().ui->PlayLootSound();
  co_await WaitUntil([this] { return !chooseSkill->IsActive(); });
}

// The notice is taken by value, so the coroutine keeps it alive across its waits.
Routine EndStageScreen::ShowNews(std::optional<UnlockNotice> notice) {
  if (notice) {
    ShowUnlocks(*notice);
    co_await Present(showUnlocks);
  }
  // Uses the same panel as the notice above, so the last level can bring it up twice in a row.
  if (stageManager->IsMode("tharn") && IsWon() && Account().tharn == Cst::LAST_THARN) {
    ShowFinalUnlocks();
    co_await Present(showUnlocks);
  }
  if (!userRewards.quests.empty()) {
    OutputAchievements();
    co_await Present(showAchievements);
  }
  if (userRewards.maxHealthGain > 0 || userRewards.mfGain > 0) {
    OutputStatsGain();
    co_await Present(showStatsGain);
  }
  if (!Account().equippedPets.empty() &&
      std::ranges::any_of(userRewards.pets, [](const PetData& pet) { return pet.xp_gained > 0; })) {
    OutputPets();
    co_await Present(showPets);
  }
}

Routine EndStageScreen::Finish() {
  Say(*outcome, {});
  if (stageManager->IsMode("draft")) {
    // A lost draft, or one won at tier 9, ends on the draft's own closing screen and never reaches
    // the sheet. A win before that shows the choices, if there are some, and then the sheet.
    if (!IsWon() || stageManager->tier == kLastDraftTier) co_return OutputDraftEnd();
    if (!userRewards.draftChoices.choices.empty()) {
      showDraftChoices->Open(userRewards.draftChoices);
      showDraftChoices->leave->SetActive(false);
      co_await Present(showDraftChoices->content);
    }
  }
  OutputSkillStats();
}

void EndStageScreen::OutputDraftEnd() {
  const Texts& texts = Texts::Instance();
  const UserData& account = Account();
  const int tier = stageManager->tier;
  const bool canPay = account.draft_tickets >= 1 || account.infinite_draft_tickets ||
                      account.gold >= Cst::DRAFT_COST;
  // After a loss at tier 3 the panel gets 3 while the text says 4. A win comes here only at tier 9
  // and passes 10.
  showDraftChoices->OutputEnd(IsWon() ? tier + 1 : tier,
                              IsWon() ? Fill(texts.congratulationsBeatingDraft, userRewards.mf)
                                      : Fill(texts.finishedTheDraft, tier + 1, userRewards.mf),
                              IsMaster() && canPay);
  GameModes::Instance()->UnloadDraft();
}

void EndStageScreen::OutputSkillStats() {
  showSkills->SetActive(true);
  if (Count(Tools::NonSpecPlayers()) > 1) {
    lobbyPlayerList->SetActive(true);
    RoomController::Instance()->UpdatePlayerList();
  }

  const std::shared_ptr<UserData>& drafted = showDraftChoices->DraftUser();
  // Without a drafted character even a won draft falls back to the account's own sheet and its
  // offers.
  if (stageManager->IsMode("draft") && IsWon() && drafted) {
    showPlayer->SetActive(false);
    showDraftPlayer->SetActive(true);
    showDraftPlayer->Show();
    showDraftPlayer->ShowCurrentDraft(drafted);
  } else {
    showPlayer->Show();
    showPlayer->OutputFields("items", {}, true);
    OutputOffers();
  }
  if (!stageManager->IsMode("test")) {
    bestSkillsList->Output(TallySkills(skillList, skillDamageList, skillHelpList));
  }
}

}  // namespace tharn
