// Receives the calls that concern a whole room, in the menu and in battle alike.
//
//   RpcManager::Instance()->view->Call<&RpcManager::ReloadScene>(rooms::Target::All, "game");
#pragma once

#include <string>

#include "engine/scene/lasting.h"
#include "rooms/client/view.h"

namespace tharn {

class RpcManager : public Lasting<RpcManager>, public rooms::Networked {
 public:
  Ref<rooms::View> view;

  void GoToRoom(std::string roomName, bool wasInGameScene);
  void SaveRoom(std::string roomName);
  void ReloadScene(std::string sceneName);
  void SetIsLadder();
  void DraftReady();
  void GetDraftChoices();
  void StartDraft(int otherPlayerId, int other_player_draft_id);

  void DeclareCalls(rooms::CallTable& calls) const override;
  void OnCreate() override;

 private:
  Routine OpenDraft(int otherPlayerId, int otherDraftId);
};

}  // namespace tharn
