#include "game/menu/page_draft.h"

#include "base/strings.h"
#include "engine/text/label.h"
#include "game/assets/main_text.h"
#include "game/battle_ui/show_draft_choices.h"
#include "game/data/prices.h"
#include "game/data/user_data.h"
#include "game/localisation/texts.h"
#include "game/menu/on_click.h"
#include "game/menu/pages.h"
#include "game/online/login_manager.h"
#include "game/online/rpc_manager.h"
#include "game/online/web_api.h"
#include "game/sheet/show_player.h"
#include "game/stage/game_modes.h"
#include "rooms/client/client.h"
#include "rooms/client/view.h"

namespace tharn {
namespace {

constexpr std::string_view kWaitingForFriend = "WaitingForFriend";

rooms::Client& Rooms() { return Use<rooms::Client>(); }

bool RefuseCrowd() {
  if (Rooms().PlayerCount() <= 2) return false;
  MainText::Show("Draft is only allowed for 1 or 2 players.", 3);
  return true;
}

}  // namespace

// The frame stays, with no description, no ranking and no way to begin.
void Page_Draft::ResetOutput() {
  showDraftPlayer->SetActive(false);
  introduction->SetActive(true);
  playerRankList->Parent()->SetActive(false);
  description->text.clear();
  startButton->methodToStart = "StartDraft";
  startButton->variation.clear();
  startButton->Disable();
  startButton->SetActive(false);
}

// Until something is drawn the page stays empty: for a guest, whose draft begins when the host
// starts one, for a room too full for a draft, and while the choice window covers the page.
Routine Page_Draft::Output(bool skipLoading) {
  ResetOutput();
  co_await WaitUntil([] { return LoginManager::Instance()->user && Rooms().IsMaster(); });
  if (RefuseCrowd()) co_return;
  if (!skipLoading) {
    co_await LoginManager::Instance()->LoadDraft(-1, false);
    const Ref<ShowDraftChoices> window = FindInScene<ShowDraftChoices>();
    if (window && window->content->IsActive()) co_return;
  }
  ShowDraftOrOffer();
}

void Page_Draft::ShowDraftOrOffer() {
  const GameModes& modes = *GameModes::Instance();
  if (modes.draft_id <= 0 || !modes.draftUser) return OfferNewDraft();

  introduction->SetActive(false);
  showDraftPlayer->SetActive(true);
  showDraftPlayer->ShowCurrentDraft(modes.draftUser);
}

void Page_Draft::OfferNewDraft() {
  showDraftPlayer->SetActive(false);
  introduction->SetActive(true);
  playerRankList->Parent()->SetActive(true);
  startButton->SetActive(true);
  description->text = Texts::Instance().createNew;
  OutputRanks("draft", Account().draftRanking, Account().highest_draft_score);
  AllowStartWhile([] {
    return MayHost() && (Account().draft_tickets > 0 || Account().infinite_draft_tickets ||
                         Account().gold >= Cst::DRAFT_COST);
  });
}

Routine Page_Draft::StartDraft(int otherPlayer, int other_player_draft_id) {
  if (RefuseCrowd()) co_return;
  if (Rooms().PlayerCount() == 2 && otherPlayer == -1) {
    otherPlayer = ParseInt(Rooms().OtherPlayers().front().userId).value_or(-1);
    BlockPlay(kWaitingForFriend);
  }

  const Ref<LoginManager> session = LoginManager::Instance();
  const Answer answer = co_await WebApi::Post(
      "draft_new",
      {{"other_player", otherPlayer}, {"other_player_draft_id", other_player_draft_id}},
      WebApi::kTimeout);
  const std::optional<DraftChoices> offer = WebApi::Read<DraftChoices>(answer);

  if (offer && !offer->choices.empty()) {
    co_await session->LoadDraft(offer->draft_id, false);
    FindInScene<ShowDraftChoices>()->Open(*offer);
    if (Rooms().IsMaster()) {
      RpcManager::Instance()->view->Call<&RpcManager::StartDraft>(rooms::Target::Others,
                                                                  Account().id, offer->draft_id);
    }
    session->UpdatePlayer("skills", "gold", "nothing");
    co_return;
  }

  // Nothing began, so nothing is to wait for, and the player may try again.
  UnblockPlay(kWaitingForFriend);
  StartRoutine(Output(true));
  // An answer that is no offer at all changes nothing on the account.
  if (answer && !offer) co_return;
  session->UpdatePlayer("skills", "gold", "nothing");
}

}  // namespace tharn
