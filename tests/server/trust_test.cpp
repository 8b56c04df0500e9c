// What a stranger, a guesser or a broken client can and cannot get out of the server.
#include <gmock/gmock.h>

#include "base/lists.h"
#include "base/log.h"
#include "server/api/endpoints.h"
#include "test_server.h"

namespace tharn::server {
namespace {

using testing::HasSubstr;
using testing::Not;

// The two accounts have different passwords, so each test has a valid digest that is wrong for
// Anna.
class Trust : public testing::Test, public TestServer {
 protected:
  Status RefreshAnna(const std::string& digest) {
    return Post("login", {{"id", anna.id}, {"password", digest}}).status;
  }

  const Hero anna = NewAccount("Anna");
  const Hero boris = NewAccount("Boris");
};

TEST_F(Trust, OnlyTheseEndpointsAnswerWithoutTheRightPassword) {
  // The endpoints that need no password. A new endpoint is tested as closed unless it is added
  // here.
  const std::vector<std::string_view> open = {"check_version",     "login_check_username",
                                              "login_create_user", "login_playstore",
                                              "news_get",          "player_ranks"};
  const std::string before = Snapshot();
  for (const Endpoint& endpoint : Endpoints()) {
    if (Contains(open, endpoint.name)) continue;
    // A day between attempts keeps the limit on guessing out of the way, which would answer
    // TooManyRequests instead of Unauthorized.
    now += kDay;
    // Endpoints differ in what they call the account and the password, so the form has every
    // spelling. Boris's digest is a real password, just not Anna's.
    const Fields annaWithBorisPassword = {{"user_id", anna.id},       {"id", anna.id},
                                          {"mainUserId", anna.id},    {"user", anna.name},
                                          {"pass", boris.digest},     {"password", boris.digest},
                                          {"auth_code", "something"}, {"steam_id", "1234"}};
    EXPECT_EQ(Post(std::string(endpoint.name), annaWithBorisPassword).status, Status::Unauthorized)
        << endpoint.name;
  }
  // Compared inside EXPECT_TRUE, so that a failure doesn't print two whole databases.
  EXPECT_TRUE(Snapshot() == before);
}

TEST_F(Trust, PlatformIdentitiesOpenNothing) {
  EXPECT_EQ(Post("login_playstore",
                 {{"username", "Anna"}, {"playstore_user_id", "1"}, {"auth_code", "x"}})
                .status,
            Status::Forbidden);
  EXPECT_EQ(Post("login", {{"username", "Anna"}, {"steam_id", "1"}, {"auth_code", "x"}}).body,
            "Invalid Password.");
}

TEST_F(Trust, ARoomTicketNamesTheAccountWhicheverCharacterIsSelected) {
  Post("switch_chara", {{"id", NewCharacter(boris, "Extra").id}, {"password", boris.digest}});
  // The account's id is expected, not that of Extra, because the room service knows accounts; the
  // seats in EnterRoom follow the same rule.
  EXPECT_EQ(Post("room_ticket", {{"user", "Boris"}, {"pass", boris.digest}}).body,
            fmt::format("ticket of {}", boris.id));
}

TEST_F(Trust, RecordsOfOthersHoldNoCredentials) {
  // Friendship and a shared room give all four endpoints a reason to mention Anna.
  Post(boris, "friends_add", {{"name", "Anna"}});
  EnterRoom(anna, 424242);
  EnterRoom(boris, 424242);
  for (const char* endpoint :
       {"inspect_player", "other_player_info", "friends_get", "ladder_get_lobby_info"}) {
    const std::string answer =
        Post(boris, endpoint, {{"target_id", anna.id}, {"name", "Anna"}}).body;
    // Without this check an error or an empty list would pass the search for secrets below.
    EXPECT_THAT(answer, HasSubstr("\"Anna\"")) << endpoint;
    for (const std::string& secret :
         {anna.digest, boris.digest, std::string("argon2"), std::string("@example.org")}) {
      EXPECT_THAT(answer, Not(HasSubstr(secret))) << endpoint;
    }
  }
  const auto inspected =
      Parsed<UserData>(Post(NewAccount("Clara"), "inspect_player", {{"target_id", anna.id}}));
  // Anna is in room 424242, but Clara is no friend of hers and isn't told. Skills and health
  // remain visible.
  EXPECT_EQ(inspected.current_roomid, 0);
  EXPECT_EQ(inspected.equippedSkills.size(), 5);
  EXPECT_GT(inspected.maxHealth, 0);
}

TEST_F(Trust, NoDigestReachesTheDatabaseOrTheLog) {
  std::string logged;
  const Log::Listener listener([&](Log::Level, std::string_view line) { logged += line; });
  // The second report is cut in the middle of the digest.
  EXPECT_TRUE(
      Post(anna, "error_log", {{"title", anna.digest}, {"description", "password=" + anna.digest}})
          .Ok());
  // Some 4000 bytes of a description are kept, so about 40 of the 64 digits would survive if the
  // text were cut before the digest is blanked.
  EXPECT_TRUE(
      Post(anna, "error_log", {{"description", std::string(3960, ' ') + anna.digest}}).Ok());
  EXPECT_TRUE(
      Post(anna, "bugs_add", {{"title", "I saw " + anna.digest}, {"description", anna.digest}})
          .Ok());
  // Without its table news_get has to fail, which makes the server log a request that carried the
  // digest.
  db.Run("DROP TABLE news");
  EXPECT_EQ(Post(anna, "news_get").status, Status::InternalError);

  // Proves that the listener heard the failure; an empty log would hold no digest either.
  EXPECT_THAT(logged, HasSubstr("news_get"));
  // Looks for the first 24 digits, so a digest that was cut short is found too.
  EXPECT_EQ((Snapshot() + logged).find(anna.digest.substr(0, 24)), std::string::npos);
}

// The digest in capitals, or cut into groups of `size` joined by `separator`.
std::string Written(std::string digest, bool capitals, std::size_t size = 64,
                    std::string_view separator = "") {
  if (capitals) std::ranges::transform(digest, digest.begin(), ::toupper);
  std::string written;
  // append stops at the end of the digest, so the last group may be shorter. With the default size
  // there is one group and no separator.
  for (std::size_t at = 0; at < digest.size(); at += size)
    written.append(at == 0 ? "" : separator).append(digest, at, size);
  return written;
}

constexpr std::string_view kHex = "0123456789abcdefABCDEF";

TEST(Digests, AreBlankedInCapitalsAndInGroupsWhileShorterNumbersStay) {
  const std::string digest = Sha256Hex("a good password");
  for (const std::string& written :
       {digest, Written(digest, true), Written(digest, false, 8, "-"),
        Written(digest, true, 4, " "), Written(digest, false, 16, "\n"),
        Written(digest, true, 2, " -"), Written(digest, true, 2, ":"),
        Written(digest, false, 8, "_"), Written(digest, false, 8, "."),
        Written(digest, false, 8, ", ")}) {
    // The text around the digest has no hexadecimal characters, so any that is found was left over
    // from the digest.
    EXPECT_EQ(WithoutDigests("pw: " + written + " !").find_first_of(kHex), std::string::npos)
        << written;
  }
  // What must stay: words and numbers that merely look hexadecimal, 63 digits in one piece or in
  // nine groups of 7, and a full digest whose groups are three characters apart.
  for (const std::string& kept :
       {std::string("A bad cafe at 10:15, deed 42 - face"), digest.substr(1),
        Written(digest.substr(1), true, 7, "-"), Written(digest, false, 8, " - ")}) {
    EXPECT_EQ(WithoutDigests(kept), kept);
  }
}

TEST_F(Trust, ADigestInCapitalsOrGroupsReachesNoReport) {
  const Fields report = {{"title", "pw " + Written(anna.digest, true, 8, "-")},
                         {"description", "pw " + Written(anna.digest, false, 4, " ")}};
  EXPECT_TRUE(Post(anna, "error_log", report).Ok());
  EXPECT_TRUE(Post(anna, "bugs_add", report).Ok());
  // The two rows may hold the same text, and UNION without ALL would merge them into one.
  const auto stored = db.All<std::string>(
      "SELECT title || description FROM error_reports UNION ALL SELECT title || content FROM bugs");
  // Makes sure that both reports were stored, or the loop would have nothing to check.
  ASSERT_EQ(stored.size(), 2);
  for (const std::string& text : stored) EXPECT_EQ(text.find_first_of(kHex), std::string::npos);
}

TEST_F(Trust, EqualPasswordsAreStoredDifferentlyAndTheHashIsNoPassword) {
  Post("login_create_user", {{"username", "Twin"}, {"skin", "Uruk"}, {"password", anna.digest}});
  // Anna, Boris and Twin have two passwords between them but three hashes, so each hash has its
  // own salt.
  EXPECT_EQ(db.One<int>("SELECT count(DISTINCT password_hash) FROM accounts WHERE NOT is_bot"), 3);
  // Someone who has read the hash from the database can't log in by sending it in place of the
  // digest.
  EXPECT_EQ(
      RefreshAnna(*db.One<std::string>("SELECT password_hash FROM accounts WHERE id = ?", anna.id)),
      Status::Unauthorized);
}

TEST_F(Trust, ARememberedPasswordIsQuickAndEndsWhenTheHashChanges) {
  // HandleIfQuick gives no response when the request can't be answered quickly. Anna's digest is
  // remembered from the login in NewAccount; a wrong one isn't quick.
  const auto quick = [&](const std::string& digest) {
    return api.HandleIfQuick({"login", Encode({{"id", anna.id}, {"password", digest}})})
        .has_value();
  };
  EXPECT_TRUE(quick(anna.digest));
  EXPECT_FALSE(quick(boris.digest));

  for (const std::string& hash : {HashDigest(boris.digest, HashCost::ForTests), std::string()}) {
    // Written behind the server's back, so a remembered password must be checked against the
    // stored hash and not just against the memory.
    db.Run("UPDATE accounts SET password_hash = ? WHERE id = ?", hash, anna.id);
    EXPECT_EQ(RefreshAnna(anna.digest), Status::Unauthorized);
  }
}

TEST_F(Trust, GuessingIsSlowedWithoutLockingTheOwnerOut) {
  address = "127.0.0.66";
  int guesses = 0;
  for (const Seconds end = now + kHour; now < end; ++now) {
    // One guess a second for an hour, each different because it is made from the time.
    // Unauthorized means that a guess was really compared; of 3600, between 5 and 30 may be.
    guesses += RefreshAnna(Sha256Hex(std::to_string(now))) == Status::Unauthorized;
  }
  EXPECT_GE(guesses, 5);
  EXPECT_LE(guesses, 30);
  EXPECT_EQ(RefreshAnna(anna.digest), Status::TooManyRequests)
      << "a right guess must not stand out";

  address = "127.0.0.1";
  // The limit goes by address as well as account, so Anna gets in from her own while the guesser
  // is held back.
  EXPECT_EQ(RefreshAnna(anna.digest), Status::Ok);
  address = "127.0.0.66";
  // The guesser's address is let in again after a pause, so the block isn't permanent.
  now += 5 * kMinute;
  EXPECT_EQ(RefreshAnna(anna.digest), Status::Ok);
}

TEST_F(Trust, BadFieldsAreRefusedAndChangeNothing) {
  // Makes them friends, so the invitation in the list isn't refused for want of friendship.
  Post(anna, "friends_add", {{"name", "Boris"}});
  const std::vector<std::pair<std::string, Fields>> requests = {
      {"set_current_roomid", {}},
      {"set_current_roomid", {{"roomid", "12abc"}}},
      {"set_current_roomid", {{"roomid", "2147483648"}}},
      {"set_current_roomid", {{"roomid", -5}}},
      {"set_current_roomid", {{"roomid", 5}, {"region", "<size=999>"}}},
      {"login", {{"username", "Anna"}, {"version", "2..1"}}},
      {"login", {{"username", "Anna"}, {"version", "2.99999999999"}}},
      {"bugs_add", {{"title", ""}}},
      {"bugs_add", {{"title", std::string(401, 'x')}}},
      {"bugs_add", {{"title", "\xff\xfe"}}},
      {"bugs_add", {{"title", std::string("a\0b", 3)}}},
      {"bugs_add", {{"title", "Fine"}, {"game_id", "1.5"}}},
      {"bugs_vote", {{"bug_id", 1}, {"vote", 1000}}},
      {"friends_get", {{"connected_only", "maybe"}}},
      {"friends_add_fromandroid", {{"friendsJson", "[1"}}},
      {"invites_send", {{"friend_id", boris.id}}},  // refused after its row was written
      {"competitive_queue", {{"action", "search"}, {"game_type", "tharn"}}},
      {"ladder_queue", {{"action", "search"}, {"game_type", "arena"}, {"forbidden_rooms", "1,x"}}},
  };
  // Taken after the friendship was stored, so whatever differs later was written by a refused
  // request. That includes the invitation, whose row must be rolled back.
  const std::string before = Snapshot();
  for (const auto& [endpoint, fields] : requests) {
    // Any status from 400 to 499 will do; a 500 would mean that the bad field got too far.
    EXPECT_EQ(static_cast<int>(Post(anna, endpoint, fields).status) / 100, 4)
        << endpoint << " " << Encode(fields);
  }
  for (const char* body : {"username=%", "username=%4", "username=%zz", "username=%-1"}) {
    // Goes to Handle directly, because Encode would escape the percent signs and make the broken
    // forms valid.
    EXPECT_EQ(api.Handle({"login", body}).status, Status::BadRequest) << body;
  }
  EXPECT_TRUE(Snapshot() == before);
  // The refused room changes didn't mark her as online either.
  EXPECT_EQ(Refresh(anna).connected, 0);
}

TEST_F(Trust, NoEndpointFailsOnAFormThatHasOnlyCredentials) {
  for (const Endpoint& endpoint : Endpoints()) {
    // The credentials are right, so each endpoint gets past the login and has to cope with its own
    // fields missing. A refusal is fine, an internal error isn't.
    const Response response =
        Post(anna, std::string(endpoint.name), {{"id", anna.id}, {"mainUserId", anna.id}});
    EXPECT_LT(static_cast<int>(response.status), 500) << endpoint.name;
  }
}

TEST_F(Trust, ErrorReportsAreBounded) {
  std::string text = "x";
  while (text.size() < 20'000) text += "é";
  for (int i = 0; i < 60; ++i)
    EXPECT_TRUE(Post(anna, "error_log", {{"title", i}, {"description", text}}).Ok());
  // All 60 are answered with success, but 50 stay, and the newest is among them.
  EXPECT_EQ(db.One<int>("SELECT count(*) FROM error_reports"), 50);
  // The x takes one byte and each é two, so 3999 bytes end between characters, while 4000 would
  // split one.
  EXPECT_EQ(db.One<std::string>("SELECT description FROM error_reports WHERE title = '59'"),
            text.substr(0, 3999));
}

}  // namespace
}  // namespace tharn::server
