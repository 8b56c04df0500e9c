// An account's items as they are stored.
#pragma once

#include "game/data/item.h"
#include "server/accounts/accounts.h"

namespace tharn::server {

struct Call;

// Refuses the request unless the item is the caller's.
Item OwnItem(Call& call, int id);
// Returns the item as stored. An artifact that the account has already gains a level instead.
Item GiveItem(Database& db, int accountId, Item item);
// In the character's current build, in place of whatever is there.
void WearItem(Database& db, const CharacterRow& character, const Item& item, int subslot = 0);

}  // namespace tharn::server
