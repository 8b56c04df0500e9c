/*
 * Runs the menu scene: it opens pages, sets the scene up on its first frame, and keeps the reasons
 * that block play. GoTo finds a page, Open closes the others and shows it, and then the menu entry
 * is selected. The hub registers itself with LoginManager, through which BlockPlay, UnblockPlay
 * and ReachMenu find it.
 */
#include "game/menu/pages.h"

#include "base/lists.h"
#include "base/log.h"
#include "engine/text/label.h"
#include "game/assets/sound_manager.h"
#include "game/menu/confirmation_popup.h"
#include "game/menu/main_menu.h"
#include "game/menu/on_click.h"
#include "game/menu/page_play.h"
#include "game/online/bug_report.h"
#include "game/online/login_manager.h"
#include "game/online/room_controller.h"
#include "game/settings.h"
#include "game/sheet/show_player.h"
#include "rooms/client/client.h"

namespace tharn {
namespace {

bool IsReportingBug() {
  return std::ranges::any_of(FindAllInScene<BugReport>(), [](const Ref<BugReport>& report) {
    return report->bugReportPopup && report->bugReportPopup->IsShown();
  });
}

}  // namespace

void Page::Open() {
  Log::Info("Opening page {}", Name());
  // Has to come before SetActive, because it closes this page as well.
  pages->CloseAll();
  SetActive(true);
  CloseInspection();
}

void Pages::OnCreate() {
  LoginManager::Instance()->pages = this;
  versionText->text = "v" + Use<GameSettings>().version;
}

// Not before, so that every page has been created by the time that one is opened.
void Pages::OnFirstFrame() {
  ConfirmationPopup::Instance()->showPlayerPage = FindPage("ShowPlayer");
  SoundManager::Instance().music->PlayMenuMusic();
  // Holds until EnablePlayButtons is called with exactly this text.
  if (!Use<rooms::Client>().InRoom()) DisablePlayButtons("connectedToRoom");

  LoginManager& session = *LoginManager::Instance();
  // Reads the flag and clears it in one step, so it counts for one menu scene. When ReachMenu has
  // set it, the caller opens its own page, and the character is not shown here.
  const bool opensAnotherPage = std::exchange(session.isOpeningPage, false);
  if (session.loginSuccess && opensAnotherPage) {
    session.ShowMenu();
  } else if (session.loginSuccess) {
    Log::Info("Re-opening showplayer because we changed scenes");
    session.ShowCharacterAndMenu();
  }

  RoomController& room = *RoomController::Instance();
  if (!room.region.empty()) ShowRegion(room.region);
  room.UpdatePlayerList();
}

Ref<Page> Pages::FindPage(std::string_view name) const {
  const auto found =
      std::ranges::find_if(page_list, [&](const Ref<Page>& page) { return page->Name() == name; });
  return found == page_list.end() ? nullptr : *found;
}

bool Pages::GoTo(std::string_view name) {
  // Tested before anything changes, so a refusal leaves the present page and menu as they are.
  if (IsReportingBug()) {
    Log::Info("Bug report open, not changing page");
    return false;
  }
  const Ref<Page> page = FindPage(name);
  if (!page) return false;

  if (name == "Game Modes") ShowGameMode(Page_Play::kNone);
  page->Open();
  if (name == "ShowPlayer") {
    showPlayer->SetActive(true);
    showPlayer->OutputFields("items");
  }
  const auto entry = std::ranges::find(kMenuEntries, name, &MenuEntry::page);
  // Must follow Open, whose CloseAll resets the menu. The place in kMenuEntries serves as the
  // menu's index; a page that isn't listed there leaves no entry selected.
  if (entry != kMenuEntries.end()) mainMenu->SwitchMenu(entry - kMenuEntries.begin());
  return true;
}

void Pages::ShowGameMode(int index) {
  FindPage("Game Modes").As<Page_Play>()->ShowGameMode(index);
  mainMenu->UpdateSelected();
}

void Pages::CloseAll() {
  for (const Ref<Page>& page : page_list) page->Close();
  mainMenu->ResetMenu();
}

void Pages::DisablePlayButtons(std::string_view reason) {
  // A reason is held once however often it is given, so a single EnablePlayButtons lifts it.
  if (Contains(playButtonsDisabledReasons, reason)) return;
  Log::Debug("Disabling play buttons because {}", reason);
  playButtonsDisabledReasons.emplace_back(reason);
  for (const Ref<OnClick>& button : playButtons) {
    if (button) button->Disable();
  }
}

void Pages::EnablePlayButtons(std::string_view reason) {
  if (std::erase(playButtonsDisabledReasons, reason) > 0) {
    Log::Debug("Remove disable play reason : {}", reason);
  }
  // The buttons come back only when the last reason is gone: with two held, lifting one changes
  // nothing on screen. Lifting a reason that was not held still enables them if none is left.
  if (!playButtonsDisabledReasons.empty()) return;
  for (const Ref<OnClick>& button : playButtons) {
    if (button) button->Enable();
  }
}

void Pages::ShowRegion(std::string_view region) { regionText->text = fmt::format("[{}]", region); }

void BlockPlay(std::string_view reason) {
  // Reasons live in the hub, so one given while there is no hub is not remembered for the next
  // menu scene.
  if (const Ref<Pages> pages = LoginManager::Instance()->pages) pages->DisablePlayButtons(reason);
}

void UnblockPlay(std::string_view reason) {
  if (const Ref<Pages> pages = LoginManager::Instance()->pages) pages->EnablePlayButtons(reason);
}

Task<Ref<Pages>> ReachMenu() {
  World& world = World::Current();
  const Ref<LoginManager> session = LoginManager::Instance();
  if (world.SceneName() != "menu") {
    // Set before loading, so that the new hub finds it in OnFirstFrame.
    session->isOpeningPage = true;
    world.LoadScene("menu");
  }
  // Both conditions count, since the hub registers in OnCreate, which may be before loading has
  // ended.
  co_await WaitUntil([&world, session] { return session->pages && !world.IsLoadingScene(); });
  co_return session->pages;
}

void CloseInspection() {
  if (const auto holder = FindInScene<InspectPlayerGO>()) holder->Self().DestroyChildren();
}

}  // namespace tharn
