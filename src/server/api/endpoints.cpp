/*
 * Holds the table that ties an endpoint's name to its credentials and handler. Api::Dispatch
 * searches it for the requested name, hands the credentials to Authenticator::Identify and then
 * calls the handler, so a new endpoint needs no more than a handler and a row here. The
 * credentials name form fields, not values, and which of them are left empty decides how the
 * caller is looked up and how a failed login is answered.
 */
#include "server/api/endpoints.h"

#include "server/accounts/character_endpoints.h"
#include "server/accounts/session_endpoints.h"
#include "server/drafts/draft_endpoints.h"
#include "server/games/game_endpoints.h"
#include "server/items/item_endpoints.h"
#include "server/market/market_endpoints.h"
#include "server/matchmaking/queue_endpoints.h"
#include "server/pets/pet_endpoints.h"
#include "server/ranks/rank_endpoints.h"
#include "server/shop/shop_endpoints.h"
#include "server/skills/skill_endpoints.h"
#include "server/social/board_endpoints.h"
#include "server/social/friend_endpoints.h"

namespace tharn::server {
namespace {

// With no digest field, Identify returns at once. Handlers in these rows get an empty account and
// character and must not rely on `call.account` or `call.character`.
constexpr Credentials kOpen;
// The usual case. The field holds a character's id; the account comes from that character's
// `main_id`, and the password is the account's. The handler acts for exactly this character, even
// if the account has another one selected.
constexpr Credentials kUser = {.characterId = "user_id", .digest = "password"};
// The same lookup as kUser under another field name. The id is still the caller's own, checked
// against the password, and not that of some other player to look up.
constexpr Credentials kId = {.characterId = "id", .digest = "password"};
// For login and refresh. If the form has an id, that character is loaded and a failure is
// Unauthorized. Otherwise the name finds the account, the account's selected character is loaded,
// and a failure is answered with status Ok, because the login screen shows the sentence. Someone
// who logs in with the name of a second character may thus get the first.
constexpr Credentials kIdOrName = {
    .characterId = "id", .characterName = "username", .digest = "password"};
// Despite its name the field is looked up like the other ids, as a character, whose `main_id` then
// leads to the account.
constexpr Credentials kMainUser = {.characterId = "mainUserId", .digest = "password"};
// Without an id field the caller is looked up by name. A wrong name or password is Unauthorized
// here, unlike at the login screen: with status Ok, the sentence of the refusal would be taken for
// a ticket.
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

    // Games
    {"create_game",             kUser,      CreateGame},
    {"create_guardian_loots",   kUser,      CreateGuardianLoots},
    {"create_demon_loots",      kUser,      CreateDemonLoots},
    {"arena_get_bots",          kUser,      ListArenaBots},
    {"abandon_game",            kUser,      AbandonGame},
    {"end_game",                kUser,      EndGame},
    {"tharn_skip",              kUser,      SkipTharn},

    // Results and ranks
    {"user_get_tharns",         kId,        ListTharnResults},
    {"get_survivor_runs",       kUser,      ListSurvivorRuns},
    {"player_ranks",            kOpen,      ListRanks},

    // Drafts
    {"draft_new",               kUser,      StartDraft},
    {"draft_load",              kUser,      LoadDraft},
    {"draft_make_a_choice",     kUser,      TakeDraftCard},
    {"draft_reroll_choices",    kUser,      RerollDraftCards},

    // Skills, mods and builds
    {"skill",                   kUser,      MoveSkill},
    {"change_autocast",         kUser,      ToggleAutocast},
    {"new_skill_options",       kUser,      ShowOffer},
    {"new_skill_reroll",        kUser,      RerollOffer},
    {"skill_choose",            kUser,      ChooseSkill},
    {"skill_reshape",           kUser,      ReshapeSkill},
    {"mastery_reroll",          kUser,      ResetMasteries},
    {"skill_reset",             kUser,      ResetSkills},
    {"skill_get_new_mods",      kUser,      BuyMod},
    {"mod_choose",              kUser,      ChooseMod},
    {"build_choose",            kUser,      ChooseBuild},
    {"build_create",            kUser,      CreateBuild},

    // Items and pets
    {"equip_item",              kUser,      Equip},
    {"unequip",                 kUser,      Unequip},
    {"item_sell",               kUser,      SellOrTakeBack},
    {"pet_feed",                kUser,      FeedPet},
    {"pet_feed_all",            kUser,      FeedAllPets},
    {"pet_breed",               kUser,      BreedPets},

    // Shop and market
    {"item_buy",                kUser,      BuyFromShop},
    {"skin_buy",                kUser,      BuySkin},
    {"skin_select",             kUser,      SelectSkin},
    {"market_list",             kUser,      ListMarket},
    {"market_buy",              kUser,      BuyFromMarket},
    {"market_claim",            kUser,      ClaimListing},
    {"market_check_sales",      kUser,      CheckSales},
    {"market_delete_all",       kUser,      WithdrawUnsoldListings},
};
// clang-format on

}  // namespace

// The span refers to a constant with static lifetime, so callers may keep it. Dispatch takes the
// first row whose name matches, so a second row with the same name would not be reached.
std::span<const Endpoint> Endpoints() { return kEndpoints; }

}  // namespace tharn::server
