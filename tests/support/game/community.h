// Fills the server with what the menu's pages list: friends, offers and characters.
#pragma once

#include <string>

#include "base/strings.h"
#include "game/data/cst.h"
#include "support/game/party.h"
#include "support/seeding.h"

namespace tharn {

// By its entry in the top menu.
inline Gamer& OpenPage(Gamer& gamer, const std::string& entry) {
  gamer.Tap(Target(entry).In("MainMenu")).Wait(0.3f);
  return gamer;
}

inline void AddOfflineFriend(Party& party, Gamer& gamer, const std::string& name) {
  party.NewAccount(name);
  party.Post(gamer, "friends_add", {{"name", name}});
}

// The seller sells that many items, each worth more than the one before.
inline void StockMarket(Party& party, Gamer& seller, int count) {
  constexpr auto kSlots = Cst::Names("helm", "weapon", "boots", "chest");
  for (int i = 0; i < count; ++i) {
    const Item item = seed::Equipment(party.Storage(), seller.User().main_id,
                                      kSlots[i % kSlots.size()], 60 + 2 * i);
    party.Post(seller, "item_sell", {{"itemids", item.id}});
  }
}

// With a token of its own. Gives the character's id.
inline int AddCharacter(Party& party, Gamer& gamer, const std::string& name,
                        const std::string& skin = "Diana") {
  const int account = gamer.User().main_id;
  party.Storage().Run("UPDATE accounts SET skin_tokens = skin_tokens + 1 WHERE id = ?", account);
  return ParseInt(party.Post(gamer, "login_create_chara",
                             {{"username", name}, {"skin", skin}, {"mainUserId", account}}))
      .value();
}

}  // namespace tharn
