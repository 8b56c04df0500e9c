// A draft: a temporary character, built card by card along a path of levels.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "game/data/user_data.h"

namespace tharn::server {

struct Call;
class Database;

struct DraftRow {
  int id = 0;
  int user_id = 0;
  std::int64_t seed = 0;
  int partner_id = 0;
  int other_player_draft_id = -1;
  int tier = 0;  // the next level to play
  int health = 0;
  int rerolls = 0;
  int picks_left = 0;
  int choice_id = 0;
  int score = 0;  // the better loots of its final reward
  bool is_over = false;

  THARN_RECORD(id, user_id, seed, partner_id, other_player_draft_id, tier, health, rerolls,
               picks_left, choice_id, score, is_over)

  bool IsReadyToPlay() const { return !is_over && picks_left == 0; }
};

// The character's latest draft, which may be over.
std::optional<DraftRow> FindDraft(Database& db, int characterId);
// Refuses the request unless the draft is the caller's.
DraftRow OwnDraft(Call& call, int id);

// The draft character, with nothing private.
UserData DraftRecord(Call& call, const DraftRow& draft);
std::vector<int> DraftSlots(const UserData& drafted);
int FullHealth(UserData drafted);

// Stores the draft and replaces its cards on offer with new ones, if it has picks left.
void DealCards(Call& call, DraftRow& draft);
DraftChoices CardsOnOffer(Database& db, const DraftRow& draft);

}  // namespace tharn::server
