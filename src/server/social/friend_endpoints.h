// Friends, and what friends may do: invite each other into a room and watch each other's games. A
// friendship is between accounts and always mutual.
#pragma once

#include <string>

namespace tharn::server {

struct Call;

std::string ListFriends(Call& call);
std::string AddFriend(Call& call);
std::string ImportFriends(Call& call);
std::string DeleteFriend(Call& call);
std::string SendInvite(Call& call);
std::string ListInvites(Call& call);
std::string AnswerInvite(Call& call);
std::string SpectateFriend(Call& call);

}  // namespace tharn::server
