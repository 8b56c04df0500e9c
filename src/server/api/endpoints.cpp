#include "server/api/endpoints.h"

#include "server/accounts/character_endpoints.h"
#include "server/accounts/session_endpoints.h"
#include "server/matchmaking/queue_endpoints.h"
#include "server/social/board_endpoints.h"
#include "server/social/friend_endpoints.h"

namespace tharn::server {
namespace {

constexpr Credentials kOpen;
constexpr Credentials kUser = {.characterId = "user_id", .digest = "password"};
constexpr Credentials kId = {.characterId = "id", .digest = "password"};
constexpr Credentials kIdOrName = {
    .characterId = "id", .characterName = "username", .digest = "password"};
constexpr Credentials kMainUser = {.characterId = "mainUserId", .digest = "password"};
constexpr Credentials kRoomLogin = {.characterName = "user", .digest = "pass"};

// clang-format off
constexpr Endpoint kEndpoints[] = {
    // Sessions
    {"check_version",           kOpen,      CheckVersion},
    {"login_check_username",    kOpen,      CheckUsername},
    {"login_create_user",       kOpen,      CreateUser},
    {"login_playstore",         kOpen,      LogInWithPlatform},
    {"login",                   kIdOrName,  LogInOrRefresh},
    {"room_ticket",             kRoomLogin, IssueRoomTicket},
    {"set_current_roomid",      kUser,      SetCurrentRoom},
    {"set_disconnected",        kUser,      SetDisconnected},
    {"error_log",               kUser,      LogClientError},

    // Characters
    {"login_create_chara",      kMainUser,  CreateExtraCharacter},
    {"switch_chara",            kId,        SwitchCharacter},
    {"delete_chara",            kUser,      DeleteCharacter},
    {"increase_difficulty",     kUser,      IncreaseDifficulty},
    {"inspect_player",          kUser,      InspectPlayer},
    {"other_player_info",       kUser,      DescribePlayer},

    // Friends
    {"friends_get",             kUser,      ListFriends},
    {"friends_add",             kUser,      AddFriend},
    {"friends_add_fromandroid", kUser,      ImportFriends},
    {"friends_delete",          kUser,      DeleteFriend},
    {"invites_send",            kUser,      SendInvite},
    {"invites_check",           kUser,      ListInvites},
    {"invites_response",        kUser,      AnswerInvite},
    {"spectate_game",           kUser,      SpectateFriend},

    // News and bugs
    {"news_get",                kOpen,      ListNews},
    {"bugs_get",                kUser,      ListBugs},
    {"bugs_add",                kUser,      ReportBug},
    {"bugs_vote",               kUser,      VoteOnBug},

    // Matchmaking
    {"available_players",       kUser,      CountAvailablePlayers},
    {"ladder_get_lobby_info",   kUser,      DescribeLobby},
    {"competitive_queue",       kUser,      QueueForOpenGame},
    {"ladder_queue",            kUser,      QueueForGroup},
    {"ladder_check",            kUser,      OfferWaitingGroup},
    {"stop_ladder_queue",       kUser,      CloseOpenGame},
};
// clang-format on

}  // namespace

std::span<const Endpoint> Endpoints() { return kEndpoints; }

}  // namespace tharn::server
