// Making an account, logging in and out, and telling the server where one is.
#pragma once

#include <string>

namespace tharn::server {

struct Call;

std::string CheckVersion(Call& call);
std::string CheckUsername(Call& call);
std::string CreateUser(Call& call);
std::string LogInWithPlatform(Call& call);
std::string LogInOrRefresh(Call& call);
std::string IssueRoomTicket(Call& call);
std::string SetCurrentRoom(Call& call);
std::string SetDisconnected(Call& call);
std::string LogClientError(Call& call);

}  // namespace tharn::server
