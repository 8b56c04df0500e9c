// The actions that move between pages and scenes, and that start games.
#include "base/log.h"
#include "game/assets/main_text.h"
#include "game/assets/sound_manager.h"
#include "game/battle_ui/choose_skill.h"
#include "game/battle_ui/end_stage_screen.h"
#include "game/battle_ui/show_draft_choices.h"
#include "game/battle_ui/ui.h"
#include "game/menu/main_menu.h"
#include "game/menu/on_click.h"
#include "game/menu/page_draft.h"
#include "game/menu/page_play.h"
#include "game/menu/pages.h"
#include "game/online/ladder_queue_manager.h"
#include "game/online/login_manager.h"
#include "game/sheet/show_player.h"
#include "game/sheet/show_skill_details.h"
#include "game/skills/skill.h"
#include "game/stage/game_modes.h"
#include "game/stage/stage_manager.h"
#include "game/units/tools_room.h"
#include "rooms/client/client.h"

namespace tharn {
namespace {

// Pages

void ToMenu(OnClick& button) { button.GetWorld().LoadScene("menu"); }

// Runs on the session, since a button in the battle scene is gone before the menu is there.
Routine OpenPageCo(std::string name, std::optional<int> gameMode) {
  // The name and the mode are held by value, so they outlast the button while this waits for the
  // menu.
  Log::Info("Trying to open page {}", name);
  const Ref<Pages> pages = co_await ReachMenu();
  // Page_Draft::Output stops early while this window's content is active, so the window is hidden
  // before the move.
  if (const auto window = FindInScene<ShowDraftChoices>()) window->content->SetActive(false);
  // The mode counts only after a successful move to "Game Modes": with "Game Modes" and "3" the
  // routine goes on to ShowGameMode(3), and without a number it ends on the page itself.
  if (!pages->GoTo(name) || name != "Game Modes" || !gameMode) co_return;
  // No entry is selected on a mode's page: the play page's entry leads back to all the modes.
  pages->mainMenu->ResetMenu();
  pages->ShowGameMode(*gameMode);
}

void GoToPage(OnClick& button) {
  LoginManager::Instance()->StartRoutine(OpenPageCo(button.variation, ParseInt(button.variation2)));
}

// The number comes from variation2 when that is set, and otherwise from variation. Text that is no
// number is logged and changes nothing.
void ShowGameMode(OnClick& button) {
  const std::string& text = button.variation2.empty() ? button.variation : button.variation2;
  const std::optional<int> index = ParseInt(text);
  if (!index) return Log::Warning("\"{}\" is not the number of a game mode", text);
  if (const Ref<Pages> pages = LoginManager::Instance()->pages) pages->ShowGameMode(*index);
}

// The button is looked up inside the sheet that is about to go, so nothing after Destroy uses it.
void StopInspecting(OnClick& button) {
  if (const Ref<Pages> pages = LoginManager::Instance()->pages) pages->GoTo("ShowPlayer");
  if (const auto sheet = button.Self().FindInParents<ShowPlayer>()) sheet->Self().Destroy();
  CloseInspection();
}

// Starting games

void StartGame(OnClick& button) {
  // Disabled before the start, so that a second press does not ask for the same game again.
  button.Disable();
  GameModes::Instance()->StartGame(button.variation);
}

// For "survivor", two players who are not spectators start a game at once, while one alone joins
// the queue. Other variations go to the queue whatever the number of players.
void StartLadderSearch(OnClick& button) {
  // Friends play survivor among themselves.
  if (button.variation == "survivor" && Tools::NonSpecPlayers().size() > 1) {
    return StartGame(button);
  }
  LadderQueueManager::Instance()->SetTypeAndSearch(button.variation);
  button.Disable();
}

void CancelSearch(OnClick&) { LadderQueueManager::Instance()->CancelSearch(); }

// A positive draft_id means a draft is running, the same test as in Page_Draft::ShowDraftOrOffer.
// With neither a draft nor a draft page in the scene this does nothing.
void ContinueOrCreateDraft() {
  if (const int draft = GameModes::Instance()->draft_id; draft > 0) {
    Log::Info("starting draft game id :{}", draft);
    GameModes::Instance()->StartGame("draft");
  } else if (const Ref<Page_Draft> page = FindInScene<Page_Draft>()) {
    Log::Info("No draft user found, so starting new draft");
    // The first -1 leaves it to StartDraft to look up the partner when two players are in the
    // room.
    page->StartRoutine(page->StartDraft(-1, -1));
  }
}

void StartDraft(OnClick& button) {
  button.Disable();
  ContinueOrCreateDraft();
}

// Opening the page is awaited, so the draft is looked for only once the move has ended. If the
// move failed and no draft page is there, nothing begins.
Routine MoveAndStartDraftCo() {
  if (!LoginManager::Instance()->pages) Log::Info("Waiting load of pages");
  co_await OpenPageCo("Game Modes", Page_Play::kDraft);
  if (FindInScene<Page_Draft>()) ContinueOrCreateDraft();
}

void MoveAndStartDraft(OnClick& button) {
  button.Disable();
  LoginManager& session = *LoginManager::Instance();
  // Another press replaces the routine that is still waiting, so that two of them do not both
  // start a draft. The session runs it because the button's scene may be gone by then.
  session.moveAndStartDraftCor.Stop();
  session.moveAndStartDraftCor = session.StartRoutine(MoveAndStartDraftCo());
}

// The test and training grounds

void TestSkills(OnClick& button) {
  constexpr size_t kCards = 3;
  const LoginManager& session = *LoginManager::Instance();
  // Here -1 stands for a version that does not match: the player is told so and no game starts.
  if (session.versionConfirmed == -1) return FindInScene<MainText>()->VersionMismatch();
  Log::Info("Starting test mode game");

  std::vector<SkillData> offered;
  for (const Ref<ShowSkillDetails>& card : button.Self().FindInParents<ChooseSkill>()->tooltips) {
    // Cards without a skill are passed over, and those after the third skill are ignored.
    if (!card || !card->skill || offered.size() == kCards) continue;
    Skill& skill = *card->skill;
    // Both updates use the account's user and come before the record is filled, so the mastery is
    // read after them.
    skill.SkillVariables(session.user.get());
    skill.UpdateValues(session.user.get());
    SkillData& record = offered.emplace_back();
    record.skillName = skill.Name();
    // The new record is already counted in the size, so slots run from 1. If the second of three
    // cards is empty, the other two get slots 1 and 2, with no gap.
    record.slotEquipped = static_cast<int>(offered.size());
    record.mastery = skill.mastery;
  }
  GameModes& modes = *GameModes::Instance();
  modes.testSkills = std::move(offered);
  modes.mode = "test";
  // Read from modes, since the move has emptied `offered`. The list may be empty, and then there
  // is no first skill to log.
  if (!modes.testSkills.empty())
    Log::Info("Test skills from mastery {}", modes.testSkills[0].mastery);
  modes.StartGame("test");
}

// Only the master's request counts.
void MarkGameAsNotStarted() { Use<rooms::Client>().SetRoomProperties({{"GameStarted", false}}); }

void ReadyToChooseFromMenu(OnClick& button) {
  Log::Info("Leaving test grounds");
  MarkGameAsNotStarted();
  // The flag is kept on GameModes and set before the scene is asked to change.
  GameModes::Instance()->reOpenLevelup = true;
  ToMenu(button);
  SoundManager::Instance().music->SlowOff(1);
}

// The results cover the screen wherever the camera is, so that stays.
void ReadyToChooseFromGame(OnClick&) {
  Log::Info("Back to results screen from test grounds");
  MarkGameAsNotStarted();
  const Ref<StageManager> stage = FindInScene<StageManager>();
  if (!stage) return;
  // The screen and the choices within it are switched on separately, since both must be active for
  // the choices to show.
  stage->endStageScreen->SetActive(true);
  stage->endStageScreen->chooseSkill->choices->SetActive(true);
}

// Training ends as a failed stage. The room is marked as not started even when no stage is found.
void EndTraining(OnClick&) {
  Log::Info("Back to results screen from training grounds");
  if (const Ref<StageManager> stage = FindInScene<StageManager>()) stage->GameFail();
  MarkGameAsNotStarted();
}

void Unpause(OnClick&) {
  if (const Ref<Ui> ui = FindInScene<Ui>()) ui->explain->SetActive(false);
  // Outside the test, so that time runs again even if there is no Ui to hide the panel on.
  SetTimeScale(1);
}

// The names are what buttons hold as text, as when Page_Draft sets methodToStart to "StartDraft".
// Renaming an entry means changing those strings too. A name may differ from its function:
// "CancelLadderSearch" runs CancelSearch.
constexpr OnClick::Action kActions[] = {
    {"GoToPage", GoToPage},
    {"ShowGameMode", ShowGameMode},
    {"ToMenu", ToMenu},
    {"StopInspecting", StopInspecting},
    {"StartGame", StartGame},
    {"StartLadderSearch", StartLadderSearch},
    {"CancelLadderSearch", CancelSearch},
    {"StartDraft", StartDraft},
    {"MoveAndStartDraft", MoveAndStartDraft},
    {"TestSkills", TestSkills},
    {"ReadyToChooseFromMenu", ReadyToChooseFromMenu},
    {"ReadyToChooseFromGame", ReadyToChooseFromGame},
    {"EndTraining", EndTraining},
    {"Unpause", Unpause},
};

}  // namespace

// The span points into a constant array of static storage, so it stays valid for the whole run.
std::span<const OnClick::Action> NavigationActions() { return kActions; }

}  // namespace tharn
