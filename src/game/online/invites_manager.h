// Invitations into a friend's room. While it is shown and the player is alone, the manager asks the
// server for them and shows each as a popup.
#pragma once

#include "engine/scene/component.h"
#include "engine/scene/template.h"
#include "game/data/community_records.h"

namespace tharn {

class Image;
class Label;

class InvitePopup : public Component {
 public:
  Invite invite;
  Ref<Label> nameTag, tharn;
  Ref<Image> icon;

  void Output(const Invite& received);
  void Respond(bool accept);
};

class InvitesManager : public Component {
 public:
  Template _invitePopupPrefab;
  Ref<Object> invitePopupListDiv;

  Routine Accept(int inviteid, bool accept, Ref<InvitePopup> invitePopup);
  Routine Send(int friend_id, int friend_main_id);

  void OnShow() override { StartRoutine(CheckInvites()); }
  void OnHide() override;

 private:
  Routine CheckInvites();
  void RestartCheck();
  Routine CheckInvitesCor();

  RoutineHandle checkingInvites_;
};

}  // namespace tharn
