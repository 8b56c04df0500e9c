/*
 * Drives matchmaking through the requests a client would post, from opening a game to being sent
 * to a room. Competitive and survivor searches are given a room at once, while arena searches are
 * repeated until their group sets off. The tests move the shared clock `now` by hand between such
 * polls, so waiting costs no real time. Where a player is counts twice over: what the player says,
 * and what the room service sees through EnterRoom, and several tests set the two against each
 * other.
 */
#include <gmock/gmock.h>

#include "test_server.h"

namespace tharn::server {
namespace {

class Queues : public testing::Test, public TestServer {
 protected:
  // Online, in a room of their own unless one is given, with every mode unlocked.
  Hero Player(int room = 0, const std::string& region = "eu") {
    // Numbers start at 1 and follow the order of creation, which the tests of lobby names rely on.
    const Hero hero = NewAccount(fmt::format("Player {}", ++players_));
    db.Run("UPDATE characters SET level = 30 WHERE id = ?", hero.id);
    EnterRoom(hero, room != 0 ? room : 100'000 + players_, region);
    return hero;
  }

  Json Search(const Hero& hero, const std::string& gameType, Fields more = {}) {
    // The two queues have separate endpoints but take the same fields, so only the address depends
    // on the game type.
    more.insert(more.end(), {{"action", "search"}, {"game_type", gameType}});
    return Json::Parse(
               Post(hero, gameType == "arena" ? "ladder_queue" : "competitive_queue", more).body)
        .value();
  }
  int RoomFor(const Hero& hero, const std::string& gameType = "competitive", Fields more = {}) {
    // In the arena this is 0 as long as the group is still waiting.
    return Search(hero, gameType, std::move(more))["room_number"].Int();
  }
  std::string Offer(const Hero& hero, Fields refusals = {}) {
    return Post(hero, "ladder_check", refusals).body;
  }

 private:
  int players_ = 0;
};

TEST_F(Queues, AnOpenGameFillsUpAndLobbiesStayTogether) {
  const Json opened = Search(Player(), "competitive");
  const int room = opened["room_number"].Int();
  EXPECT_EQ(opened["new_game"].text, "1");
  // The first of the pair does not search. The second one's search has to bring them along.
  Player(500);
  const Json joined = Search(Player(500), "competitive");
  EXPECT_EQ(joined["room_number"].Int(), room);
  EXPECT_EQ(joined["new_game"].text, "0");

  Player(600);
  // The game holds 1 + 2 = 3 of its 4 seats, so this pair goes elsewhere. The single player after
  // them takes the fourth, and the next finds it full.
  EXPECT_NE(RoomFor(Player(600)), room) << "two do not fit into one seat";
  EXPECT_EQ(RoomFor(Player()), room);
  EXPECT_NE(RoomFor(Player()), room);
}

TEST_F(Queues, ALobbyIsOnlyThoseWhomTheRoomServiceSeatsBesideTheSearcher) {
  const Hero host = Player(500), guest = Player(500);
  const auto lobbyOf = [&](const Hero& hero) {
    std::vector<std::string> names;
    for (const UserData& user :
         Parsed<FriendList>(Post(hero, "ladder_get_lobby_info", {{"game_type", "competitive"}}))
             .list)
      names.push_back(user.username);
    return names;
  };
  // The one who asks comes first, then the others in the room.
  EXPECT_THAT(lobbyOf(guest), testing::ElementsAre("Player 2", "Player 1"));
  const int game = RoomFor(host);

  // Says that it is in their room, where the room service has never seen it.
  const Hero intruder = Player();
  Post(intruder, "set_current_roomid", {{"roomid", 500}, {"region", "eu"}});
  EXPECT_THAT(lobbyOf(intruder), testing::ElementsAre("Player 3"));
  // Two of four seats are taken. Counted with the host and guest, the intruder would be a lobby of
  // three and get no offer; alone it fits.
  EXPECT_EQ(Offer(intruder), fmt::format("competitive,{}", game)) << "a lobby small enough for it";
  EXPECT_EQ(RoomFor(intruder), game) << "one more for their game, which it takes nobody out of";
  EXPECT_EQ(RoomFor(Player()), game);
  EXPECT_NE(RoomFor(Player()), game) << "full";

  // Nor does one who has left the room go along with it.
  seated.erase(seated.begin());
  EXPECT_THAT(lobbyOf(guest), testing::ElementsAre("Player 2"));
}

TEST_F(Queues, AGameIsOfferedOnlyToThoseItSuits) {
  const int room = RoomFor(Player());
  EXPECT_NE(RoomFor(Player(), "survivor"), room);
  EXPECT_NE(RoomFor(Player(0, "asia")), room);
  // The open room is second in the list, so reading just the first number would not do.
  EXPECT_NE(RoomFor(Player(), "competitive", {{"forbidden_rooms", fmt::format("7,{}", room)}}),
            room);
}

TEST_F(Queues, AGameStaysOpenWhileItsHostIsThereUntilAMemberClosesIt) {
  const Hero host = Player();
  const int room = RoomFor(host, "survivor");
  // The host moves into the game's room, which keeps the game open through the minute that
  // follows.
  EnterRoom(host, room);
  now += kMinute;
  // Comes from a player outside the game, so it must change nothing. The same request from the
  // host closes it below.
  Post(Player(), "stop_ladder_queue", {{"game_id", -1}, {"room_number", room}});
  EXPECT_EQ(RoomFor(Player(), "survivor"), room);

  Post(host, "stop_ladder_queue", {{"game_id", -1}, {"room_number", room}});
  const int neverEntered = RoomFor(Player(), "survivor");
  EXPECT_NE(neverEntered, room);
  now += kMinute;
  // The host of this one never entered the room, so after a minute nobody else is sent there.
  EXPECT_NE(RoomFor(Player(), "survivor"), neverEntered);
}

// Those who stay report the one who left, each of them; only the room service can tell who has.
TEST_F(Queues, AnothersSeatIsGivenUpOnlyOnceTheRoomServiceNoLongerSeatsThemInTheGame) {
  const Hero host = Player(), leaver = Player(), stranger = Player();
  const int room = RoomFor(host, "survivor");
  for (const Hero& hero : {leaver, stranger}) EXPECT_EQ(RoomFor(hero, "survivor"), room);
  for (const Hero& hero : {host, leaver, stranger}) EnterRoom(hero, room);
  const Fields cancel = {{"action", "cancel"}, {"roomId", room}, {"targetPlayerId", leaver.id}};

  EXPECT_EQ(Post(Player(), "competitive_queue", cancel).status, Status::Forbidden);
  EXPECT_EQ(Post(stranger, "competitive_queue", cancel).status, Status::Forbidden) << "still there";
  // The stranger now claims the same room in another region, where the room service does not seat
  // them, so their word about the leaver counts for nothing.
  Post(stranger, "set_current_roomid", {{"roomid", room}, {"region", "us"}});
  EXPECT_EQ(Post(stranger, "competitive_queue", cancel).status, Status::Forbidden)
      << "where it says that it is, it sits nowhere";
  // The refused reports have freed no seat: with three in it, the game takes nobody more.
  EXPECT_NE(RoomFor(Player(), "survivor"), room);

  EnterRoom(leaver, 777);
  EXPECT_EQ(Post(host, "competitive_queue", cancel).body.find("room_number"), std::string::npos);
  // A second report of the same leaver is accepted but must not free another seat.
  EXPECT_EQ(Post(host, "competitive_queue", cancel).status, Status::Ok) << "reported twice";
  EXPECT_EQ(RoomFor(Player(), "survivor"), room);
  // Without a target the caller gives up their own seat, and the room service is not needed to
  // confirm it.
  EXPECT_TRUE(Post(stranger, "competitive_queue", {{"action", "cancel"}}).Ok());
  EXPECT_EQ(RoomFor(Player(), "survivor"), room) << "its own, wherever it is";
}

TEST_F(Queues, AnArenaGroupWaitsALittleAndSendsEverybodyToOneRoom) {
  const Hero first = Player(), second = Player();
  // Polls at 0, 8, 16, 24 and 32 seconds; the clock stands at 40 when the second player joins.
  for (int poll = 0; poll < 5; ++poll, now += 8)
    EXPECT_EQ(Search(first, "arena")["found_players"].Int(), 1);
  EXPECT_EQ(Search(second, "arena", {{"is_first", 1}})["found_players"].Int(), 2);
  now += 8;
  // Eight seconds after the second player came the group still waits. At sixteen it is complete.
  EXPECT_EQ(RoomFor(first, "arena"), 0);
  now += 8;

  const Json complete = Search(second, "arena");
  const int room = complete["room_number"].Int();
  EXPECT_GT(room, 0);
  EXPECT_EQ(complete["num_players"].Int(), 2);
  EXPECT_EQ(Search(Player(), "arena")["found_players"].Int(), 1) << "too late for that group";
  // The first player asks later than the second and must still be told the same room.
  EXPECT_EQ(RoomFor(first, "arena"), room);
  EXPECT_EQ(RoomFor(first, "arena", {{"is_first", 1}}), 0) << "a new search";
}

TEST_F(Queues, OneWhoWaitsAloneForAMinuteIsSentToTheArenaAlone) {
  const Hero lonely = Player();
  // The polls run from 0 to 48 seconds. After the last step below the clock shows 64, just past
  // the minute.
  for (int poll = 0; poll < 7; ++poll, now += 8)
    EXPECT_EQ(Search(lonely, "arena")["found_players"].Int(), 1);
  now += 8;
  const Json complete = Search(lonely, "arena");
  EXPECT_GT(complete["room_number"].Int(), 0);
  EXPECT_EQ(complete["num_players"].Int(), 1);
}

TEST_F(Queues, AFullArenaGroupSetsOffAtOnceAndLeaversAreNotCounted) {
  Search(Player(), "arena");
  now += 30;  // that one has stopped asking
  const Hero canceller = Player();
  Search(canceller, "arena");
  Post(canceller, "ladder_queue", {{"action", "cancel"}, {"game_type", ""}});

  // Starts from 1, so neither the player who fell silent nor the one who cancelled is in the
  // group. The fourth fills it, with no time passing.
  for (int found = 1; found <= 3; ++found)
    EXPECT_EQ(Search(Player(), "arena")["found_players"].Int(), found);
  EXPECT_EQ(Search(Player(), "arena")["num_players"].Int(), 4);
}

TEST_F(Queues, IdlePlayersAreToldOfWaitingGroupsUnlessTheyRefuse) {
  const Hero idle = Player(), host = Player();
  EXPECT_EQ(Offer(idle), "");
  const int game = RoomFor(host);
  const int group = Search(Player(), "arena")["group_id"].Int();

  // With both waiting, the competitive game is offered first. Refusing it by kind uncovers the
  // arena group; refusing it by number along with the arena leaves nothing.
  EXPECT_EQ(Offer(idle), fmt::format("competitive,{}", game));
  EXPECT_EQ(Offer(idle, {{"refuse_pve", 1}}), fmt::format("arena,{}", group));
  EXPECT_EQ(Offer(idle, {{"game_ids_refused", game}, {"refuse_pvp", 1}}), "");
  EXPECT_EQ(Offer(host, {{"refuse_pvp", 1}}), "") << "their own game";
  EXPECT_EQ(Post(idle, "available_players").body, "2");

  db.Run("UPDATE characters SET level = 9 WHERE id = ?", idle.id);
  EXPECT_EQ(Offer(idle), "") << "both modes are locked";
}

}  // namespace
}  // namespace tharn::server
