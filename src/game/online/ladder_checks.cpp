/*
 * Polls the server for waiting groups and turns an answer into a popup. CheckLadder sets the pace
 * and starts CheckLadderCor for each request without waiting for it. That routine reports who is
 * in the room and what has been refused, and passes a well-formed answer to Invite.
 */
#include "game/online/ladder_checks.h"

#include "base/lists.h"
#include "base/log.h"
#include "base/strings.h"
#include "engine/platform/preferences.h"
#include "game/data/user_data.h"
#include "game/localisation/texts.h"
#include "game/menu/confirmation_popup.h"
#include "game/online/ladder_queue_manager.h"
#include "game/online/login_manager.h"
#include "game/online/web_api.h"
#include "rooms/client/client.h"

namespace tharn {
namespace {

constexpr float kPollInterval = 15;
constexpr float kBusyInterval = 2;
constexpr float kInvitationTime = 10;

bool IsLoggedIn() {
  const auto& user = LoginManager::Instance()->user;
  return user && !user->username.empty();
}

// Only a group search holds the poll back: a competitive search may still hear of a group.
bool IsBusy() {
  return LadderQueueManager::Instance()->isSearching || ConfirmationPopup::Instance()->IsOpen();
}

}  // namespace

void LadderChecks::OnShow() { StartRoutine(CheckLadder()); }

Routine LadderChecks::CheckLadder() {
  while (true) {
    co_await WaitUntil(IsLoggedIn);
    // Read once, so that the decision and the pause agree: a request is followed by 15 seconds, a
    // busy moment by a new look after 2.
    const bool busy = IsBusy();
    if (!busy) StartRoutine(CheckLadderCor());
    co_await GameSeconds(busy ? kBusyInterval : kPollInterval);
  }
}

Routine LadderChecks::CheckLadderCor() {
  const auto& rooms = Use<rooms::Client>();
  std::vector<std::string> others;
  for (const rooms::RoomPlayer& player : rooms.OtherPlayers()) others.push_back(player.userId);
  // A copy, so that adding the rooms that can't be rejoined leaves the manager's own list as it
  // is. The server gets both kinds under one key.
  std::vector<std::string> refused = LadderQueueManager::Instance()->refusedGameIds;
  for (const std::string& id : LoginManager::Instance()->roomIdsCantRejoin) refused.push_back(id);

  Form form{{"lobby_players", rooms.PlayerCount()},
            {"other_players_ids", Join(others, ",")},
            {"game_ids_refused", Join(refused, ",")}};
  if (Contains(refusedGameTypes, "competitive")) form.emplace_back("refuse_pve", 1);
  if (Contains(refusedGameTypes, "arena")) form.emplace_back("refuse_pvp", 1);
  const Answer answer = co_await WebApi::Post("ladder_check", std::move(form));

  if (!answer || answer.text.empty()) co_return;
  Log::Info("A group is waiting: {}", answer.text);
  const std::vector<std::string> fields = Split(answer.text, ',');
  // A usable answer has exactly two fields, type and group, as in "arena,57". A type other than
  // the two tested below is dropped without a message.
  if (fields.size() != 2) {
    Log::Warning("Couldn't parse gameType and groupId");
    co_return;
  }
  // A question that the player was asked meanwhile keeps its popup.
  if (IsBusy()) co_return;
  if (fields[0] == "competitive" || fields[0] == "arena") Invite(fields[0], fields[1]);
}

void LadderChecks::Invite(const std::string& gameType, const std::string& groupId) {
  // The preference mutes the popup and not the polling. The group isn't marked as refused here, so
  // it can still be offered once the option is changed.
  if (Use<Preferences>().GetString("RefuseLadder") == "true") {
    return Log::Info("Ignoring ladder queue because we refuse it in options");
  }

  const Texts& texts = Texts::Instance();
  // The button actions capture these by value, as they run after this method has returned.
  const Ref<LadderQueueManager> queue = LadderQueueManager::Instance();
  const Ref<ConfirmationPopup> popup = ConfirmationPopup::Instance();
  const bool isArena = gameType == "arena";
  popup->variation = gameType;
  popup->variation2 = groupId;
  popup->Output(Fill(texts.joinPlayers, isArena ? "PvP" : "PvE"), isArena ? pvpImage : pveImage,
                {{texts.join, [queue, gameType] { queue->SetTypeAndSearch(gameType); }},
                 {texts.notThisSession, [popup] { popup->RefuseGameType(); }}},
                kInvitationTime);
  // Marked as soon as it is offered, whatever the player answers. The next poll reports it, so the
  // same group doesn't come back every 15 seconds.
  if (!Contains(queue->refusedGameIds, groupId)) queue->refusedGameIds.push_back(groupId);
}

}  // namespace tharn
