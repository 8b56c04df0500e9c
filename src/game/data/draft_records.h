// The levels of a draft run and the offers made between them, as the web API sends them.
#pragma once

#include <string>
#include <vector>

#include "base/record.h"

namespace tharn {

// One level of a run.
struct DraftPath {
  int id = 0;
  int tier = 0;
  int draft_id = 0;
  int user_id = 0;
  std::string guardians;  // "Cerberus:2,Medusa:1"
  std::string demons;     // "wasp,scorpion"
  std::string type;
  int howManyWaves = 0;
  int howManyDemons = 0;
  int demon_spawn_timer = 0;
  // The next guardian comes when the previous one is down to this much health.
  int guardian_spawn_percent = 0;

  THARN_RECORD(id, tier, draft_id, user_id, guardians, demons, type, howManyWaves, howManyDemons,
               demon_spawn_timer, guardian_spawn_percent)
};

// One card of an offer.
struct DraftChoice {
  int id = 0;
  int user_id = 0;
  int draft_id = 0;
  int choice_id = 0;
  int amount = 0;
  int mastery = 0;
  int slotEquipped = 0;
  int rewardTier = 0;
  std::string name;  // A skill, stat, ability, special or damage type, according to `type`.
  // "skill", "stats", "ability", "special", "typeMasteryBonus" or "typeInstanceBonus".
  std::string type;
  bool chosen = false;

  THARN_RECORD(id, user_id, draft_id, choice_id, amount, mastery, slotEquipped, rewardTier, name,
               type, chosen)
};

struct DraftChoices {
  std::vector<DraftChoice> choices;  // Empty once everything has been picked.
  int rerolls = 0;
  int draft_id = 0;
  int choice_id = 0;
  int tier = 0;

  THARN_RECORD(choices, rerolls, draft_id, choice_id, tier)
};

}  // namespace tharn
