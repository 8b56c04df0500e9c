/*
 * Carries out what other clients of a room ask of this one. OnCreate puts a view with a fixed id
 * on the object, DeclareCalls names the methods reachable through it and who may call them, and
 * each handler then hands the work to the room controller, the login manager or the menu. Opening
 * a draft has to wait for the menu, so it runs as a routine.
 */
#include "game/online/rpc_manager.h"

#include "base/log.h"
#include "base/strings.h"
#include "game/menu/page_draft.h"
#include "game/menu/page_play.h"
#include "game/menu/pages.h"
#include "game/online/login_manager.h"
#include "game/online/room_controller.h"
#include "game/online/scene_views.h"
#include "rooms/client/client.h"

namespace tharn {

void RpcManager::OnCreate() { view = Self().Add<rooms::View>(SceneView::kRpcManager); }

// A method that is missing from this table is not declared to the view. ReloadScene, SetIsLadder
// and StartDraft are declared for the master alone, the other four for anyone.
void RpcManager::DeclareCalls(rooms::CallTable& calls) const {
  using rooms::From;
  calls.Add<&RpcManager::GoToRoom>("GoToRoom", From::Anyone);
  calls.Add<&RpcManager::SaveRoom>("SaveRoom", From::Anyone);
  calls.Add<&RpcManager::ReloadScene>("ReloadScene", From::Master);
  calls.Add<&RpcManager::SetIsLadder>("SetIsLadder", From::Master);
  calls.Add<&RpcManager::DraftReady>("DraftReady", From::Anyone);
  calls.Add<&RpcManager::GetDraftChoices>("GetDraftChoices", From::Anyone);
  calls.Add<&RpcManager::StartDraft>("StartDraft", From::Master);
}

void RpcManager::GoToRoom(std::string roomName, bool /*wasInGameScene*/) {
  // Text that does not parse to a number above zero is ignored, so "" and "0" start no join.
  if (ParseInt(roomName) > 0) RoomController::Instance()->JoinPrivateRoom(roomName, true);
}

// The sender's room is only noted: each client keeps the one it is in.
void RpcManager::SaveRoom(std::string roomName) {
  Log::Info("Saving room {} (asked for {})", Use<rooms::Client>().RoomName(), roomName);
  LoginManager::Instance()->roomIdBeforeLadder = Use<rooms::Client>().RoomName();
}

void RpcManager::ReloadScene(std::string sceneName) {
  auto& rooms = Use<rooms::Client>();
  if (!GetWorld().HasScene(sceneName)) return;
  // The master reloads even the scene that it is in, which restarts it. Another client loads just
  // when its scene differs, so a repeated call does nothing there.
  if (rooms.IsMaster() || GetWorld().SceneName() != sceneName) rooms.LoadScene(sceneName);
}

void RpcManager::SetIsLadder() { RoomController::Instance()->isLadder = true; }

void RpcManager::DraftReady() {
  Log::Info("Other player ready");
  UnblockPlay("WaitingForFriend");
}

void RpcManager::GetDraftChoices() { UnblockPlay("DraftChoice"); }

void RpcManager::StartDraft(int otherPlayerId, int other_player_draft_id) {
  StartRoutine(OpenDraft(otherPlayerId, other_player_draft_id));
}

Routine RpcManager::OpenDraft(int otherPlayerId, int otherDraftId) {
  Log::Info("Trying to open page draft");
  const Ref<Pages> pages = co_await ReachMenu();
  if (pages->GoTo("Game Modes")) pages->ShowGameMode(Page_Play::kDraft);
  // Looked up after the page change, and skipped when there is no such page. The draft's own
  // routine runs on the page, not on this manager.
  if (const Ref<Page_Draft> page = FindInScene<Page_Draft>()) {
    page->StartRoutine(page->StartDraft(otherPlayerId, otherDraftId));
  }
}

}  // namespace tharn
