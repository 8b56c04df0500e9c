#include "server/social/friend_endpoints.h"

#include <algorithm>

#include "base/record.h"
#include "game/data/community_records.h"
#include "server/accounts/records.h"
#include "server/api/call.h"

namespace tharn::server {
namespace {

// Adding makes friends at once, so what one account asked for must not count against another's
// bound, or strangers could fill it. An account has up to 100 friends that it added, or added back,
// itself, and up to 100 that only the other added. When those are full, the one that it has left
// unanswered longest gives way, so strangers who add an account can keep nobody from adding it, nor
// it from adding its own friends.
constexpr int kMaxFriends = 100;
constexpr int kMaxAddedByOthers = 100;
constexpr std::size_t kMaxImportBytes = 32 * 1024;
// The client offers no second invitation while the first is reported, so one that nobody answers
// has to lapse.
constexpr Seconds kInviteLifetime = 3 * kMinute;

struct PlatformFriends {
  std::vector<std::string> list;

  THARN_RECORD(list)
};

bool AreFriends(Database& db, int accountId, int otherId) {
  return db.Exists("SELECT 1 FROM friends WHERE account_id = ? AND friend_id = ?", accountId,
                   otherId);
}

int AddedByOthers(Database& db, int accountId) {
  return *db.One<int>("SELECT count(*) FROM friends_added_by_others WHERE account_id = ?",
                      accountId);
}

bool HasRoomToAsk(Database& db, int accountId) {
  const int all = *db.One<int>("SELECT count(*) FROM friends WHERE account_id = ?", accountId);
  return all - AddedByOthers(db, accountId) < kMaxFriends;
}

void EndFriendship(Database& db, int accountId, int otherId) {
  db.Run(
      "DELETE FROM friends WHERE (account_id = ?1 AND friend_id = ?2) OR (account_id = ?2 AND "
      "friend_id = ?1)",
      accountId, otherId);
}

void MakeRoomAmongAddedByOthers(Database& db, int accountId) {
  if (AddedByOthers(db, accountId) < kMaxAddedByOthers) return;
  EndFriendship(db, accountId,
                *db.One<int>("SELECT friend_id FROM friends_added_by_others WHERE account_id = ? "
                             "ORDER BY id LIMIT 1",
                             accountId));
}

bool Befriend(Call& call, std::string_view name) {
  Database& db = call.db;
  const auto other = FindCharacterNamed(db, name);
  if (!other || other->main_id == call.account.id || LoadAccount(db, other->main_id).is_bot ||
      !HasRoomToAsk(db, call.account.id))
    return false;
  if (db.Run("DELETE FROM friends_added_by_others WHERE account_id = ? AND friend_id = ?",
             call.account.id, other->main_id) > 0)
    return true;  // added back
  if (AreFriends(db, call.account.id, other->main_id)) return false;
  MakeRoomAmongAddedByOthers(db, other->main_id);
  db.Run("INSERT INTO friends VALUES (?1, ?2), (?2, ?1)", call.account.id, other->main_id);
  db.Run("INSERT INTO friends_added_by_others (account_id, friend_id) VALUES (?, ?)",
         other->main_id, call.account.id);
  return true;
}

// The account of the character that the field names.
int FriendIn(Call& call, std::string_view field) {
  const int accountId = LoadCharacter(call.db, call.form.Int(field)).main_id;
  Require(AreFriends(call.db, call.account.id, accountId), Status::Forbidden,
          "That player is not your friend.");
  return accountId;
}

UserData FriendRecord(Call& call, int characterId) {
  UserData user = SummaryRecord(call, characterId);
  AddWhereabouts(call, user);
  call.db.ReadInto(user,
                   "SELECT datetime(sent_at, 'unixepoch') AS invite_date FROM invites "
                   "WHERE friend_id = ? AND account_id = ? AND sent_at > ?",
                   user.main_id, call.account.id, call.now - kInviteLifetime);
  return user;
}

}  // namespace

std::string ListFriends(Call& call) {
  const bool connectedOnly = call.form.Flag("connected_only");
  const int minTharn = call.form.IntOr("min_tharn", 0, 0);
  // The friends page asks for twelve but pages through the answer, so only the short list of who is
  // online is cut.
  const std::size_t limit =
      connectedOnly ? call.form.IntOr("max", kMaxFriends, 0) : kMaxFriends + kMaxAddedByOthers;

  FriendList friends;
  std::vector<UserData> offline;
  for (const int id :
       call.db.All<int>("SELECT c.id FROM friends JOIN accounts a ON a.id = friend_id "
                        "JOIN characters c ON c.id = a.selected_chara_id "
                        "WHERE account_id = ? AND c.tharn >= ? ORDER BY c.username",
                        call.account.id, minTharn)) {
    UserData user = FriendRecord(call, id);
    (user.connected ? friends.list : offline).push_back(std::move(user));
  }
  if (!connectedOnly) std::ranges::move(offline, std::back_inserter(friends.list));
  if (friends.list.size() > limit) friends.list.resize(limit);
  return ToJson(friends);
}

std::string AddFriend(Call& call) {
  Require(Befriend(call, call.form.Text("name")), Status::Conflict, "That player cannot be added.");
  return "Friend added.";
}

std::string ImportFriends(Call& call) {
  const auto names = FromJson<PlatformFriends>(call.form.Text("friendsJson", kMaxImportBytes));
  Require(names.has_value(), Status::BadRequest, "That is not a list of names.");
  int added = 0;
  for (const std::string& name : names->list) added += Befriend(call, name);
  return std::to_string(added);
}

std::string DeleteFriend(Call& call) {
  EndFriendship(call.db, call.account.id, FriendIn(call, "friendid"));
  return "Friend deleted.";
}

std::string SendInvite(Call& call) {
  Presence& presence = call.services.presence;
  const int newRoom = call.form.IntOr("new_room", 0, 1);
  call.db.Run("INSERT OR REPLACE INTO invites (account_id, friend_id, sent_at) VALUES (?, ?, ?)",
              call.account.id, FriendIn(call, "friend_id"), call.now);
  const Presence::Whereabouts* where = presence.Find(call.account.id, call.now);
  Require(where || newRoom != 0, Status::Conflict, "You are in no room to invite to.");
  if (newRoom != 0) presence.Enter(call.account.id, newRoom, where ? where->region : "", call.now);
  return "Invitation sent.";
}

std::string ListInvites(Call& call) {
  InviteList invites;
  invites.list = call.db.All<Invite>(
      "SELECT i.id, i.account_id AS user_id, i.friend_id, datetime(i.sent_at, 'unixepoch') AS "
      "date, "
      "c.tharn, c.level, c.username, c.skin "
      "FROM invites i JOIN accounts a ON a.id = i.account_id JOIN characters c ON c.id = "
      "a.selected_chara_id "
      "WHERE i.friend_id = ? AND i.sent_at > ? ORDER BY i.id",
      call.account.id, call.now - kInviteLifetime);
  std::erase_if(invites.list, [&](const Invite& one) {
    return !call.services.presence.Find(one.user_id, call.now);
  });
  return ToJson(invites);
}

// An invitation that has lapsed, or was never the caller's, leads nowhere.
std::string AnswerInvite(Call& call) {
  const bool accepted = call.form.Int("accepted", 0, 1) == 1;
  const auto inviter = call.db.One<int>(
      "DELETE FROM invites WHERE id = ? AND friend_id = ? AND sent_at > ? RETURNING account_id",
      call.form.Int("inviteid"), call.account.id, call.now - kInviteLifetime);
  return std::to_string(inviter && accepted ? call.services.presence.RoomOf(*inviter, call.now)
                                            : 0);
}

std::string SpectateFriend(Call& call) {
  const Presence::Whereabouts* where =
      call.services.presence.Find(FriendIn(call, "friend_id"), call.now);
  return std::to_string(where && where->gameId != 0 ? where->room : 0);
}

}  // namespace tharn::server
