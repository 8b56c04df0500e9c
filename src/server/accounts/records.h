// The account record, in three sizes. Only the largest holds anything private, and only the
// caller's own is built.
#pragma once

#include "game/data/user_data.h"

namespace tharn::server {

struct Call;

// Name, looks and progress: enough for a row of a list.
UserData SummaryRecord(Call& call, int characterId);
// The summary with what the character takes into battle: enough to inspect it or to build its unit.
UserData PublicRecord(Call& call, int characterId);
// Everything about the caller's character, with the digest that was presented.
UserData OwnRecord(Call& call);

// Every field, down to those of its characters, items, skills and pets: the client's records are
// the wire format.
std::string RecordText(const UserData& user);

// Where the account is. A room's number is all it takes to enter it, so this is for the owner and
// for friends.
void AddWhereabouts(Call& call, UserData& user);

}  // namespace tharn::server
