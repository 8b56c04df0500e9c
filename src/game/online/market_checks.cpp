/*
 * CheckMarket loops for as long as its component's routines run and, while an account is logged
 * in, starts a separate CheckMarketCor every 30 game seconds; that one reads the server's answer,
 * keeps itemsToClaim and updates the player's sheet if it is open.
 */
#include "game/online/market_checks.h"

#include "base/log.h"
#include "game/menu/pages.h"
#include "game/online/login_manager.h"
#include "game/online/web_api.h"
#include "game/sheet/session.h"
#include "game/sheet/show_player.h"

namespace tharn {
namespace {

constexpr float kBetweenChecks = 30;
constexpr float kWhileLoggedOut = 1;

}  // namespace

Routine MarketChecks::CheckMarket() {
  while (true) {
    const bool loggedIn = LoginManager::Instance()->user != nullptr;
    if (loggedIn) StartRoutine(CheckMarketCor());
    co_await GameSeconds(loggedIn ? kBetweenChecks : kWhileLoggedOut);
  }
}

Routine MarketChecks::CheckMarketCor() {
  const Answer answer = co_await WebApi::Post("market_check_sales");
  if (!answer) co_return;
  const bool hasSales = answer.text == "Items to Claim.";
  if (!hasSales && answer.text != "No items to claim.") {
    co_return Log::Warning("Market check error: {}", WebApi::WithoutPassword(answer.text));
  }
  // The exchange returns the old value, so the sound plays at the first sale found and then stays
  // quiet until itemsToClaim is cleared.
  if (hasSales && !std::exchange(itemsToClaim, true)) PlayInterfaceSound("loot");

  LoginManager& session = *LoginManager::Instance();
  const Ref<ShowPlayer> sheet = session.pages->showPlayer;
  if (!sheet->IsShown()) co_return;
  sheet->newSale->SetActive(hasSales);
  if (hasSales && sheet->currentTab == "sold") {
    session.UpdatePlayer("sold", "items_and_skills", "inventoryItems");
  }
}

}  // namespace tharn
