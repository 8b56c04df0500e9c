// Hands out what one character has earned, and writes it down for the results screen.
#pragma once

#include <string>

#include "game/data/reward_records.h"
#include "server/accounts/accounts.h"
#include "server/rules/balance.h"
#include "server/rules/item_rolls.h"
#include "server/skills/builds.h"

namespace tharn::server {

struct Call;

class Payout {
 public:
  Payout(Call& call, CharacterRow character);

  // Characters of the Tharn progression have no use for XP, and get none.
  void Give(const balance::Purse& purse);
  void GiveItem(int itemLevel, int extraBetterLoots = 0, const std::string& guardian = "");
  void GiveConsumable(std::string_view kind);
  void GiveEgg(std::string_view kind);
  void GiveHealth();
  void GiveBetterLoots(int percent);
  void GiveOffer(OfferKind kind);
  // Each star that the character reaches for the first time brings an upgrade.
  void ChangePveRating(int change);

  // Stores the character.
  UserRewards Finish();

  Call& call;
  CharacterRow character;
  UserRewards rewards;

 private:
  void GiveXp(int xp);

  std::optional<Drop> ownDrop_;  // what the character brings to each of its drops
};

}  // namespace tharn::server
