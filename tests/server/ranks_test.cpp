/*
 * Checks the ranks on score boards against a plain count in the database, and the list that
 * players are shown. Scores are written with SetScore and read back through RankOf or the
 * player_ranks request.
 */
#include "playing.h"
#include "server/ranks/boards.h"

namespace tharn::server {
namespace {

class Ranks : public Playing {
 protected:
  // Writes account and score straight to the database, without the cost of a request.
  int Contender(int number, int score) {
    CharacterRow character;
    character.username = fmt::format("Hero {}", number);
    character.skin = "Diana";
    const int id = CreateAccount(db, {}, character);
    SetScore(db, kPveBoard, id, score);
    return id;
  }
};

TEST_F(Ranks, BucketsAgreeWithCountingThroughChangesAndDeletions) {
  Random random(3);
  const auto score = [&] { return random.Int(0, 1 << random.Int(1, 31)); };
  std::vector<int> ids;
  for (int i = 0; i < 200; ++i) ids.push_back(Contender(i, score()));
  for (int i = 0; i < 200; ++i) SetScore(db, kPveBoard, random.Pick(ids), score());
  // Relies on ids that rise with creation: the first 150 stay. Deleting an account must take its
  // score out of the ranks too.
  db.Run("DELETE FROM accounts WHERE id > ?", ids[149]);
  ids.resize(150);

  EXPECT_EQ(PlayersOn(db, kPveBoard), 150);
  for (const int id : ids) {
    const int better =
        *db.One<int>("SELECT count(*) FROM scores WHERE score > ?", *ScoreOf(db, kPveBoard, id));
    // Equal scores share a rank, as only strictly better ones count.
    ASSERT_EQ(RankOf(db, kPveBoard, id), better + 1);
  }
}

TEST_F(Ranks, ABoardShowsTiesAndTheAskerBelowAGapAndNothingPrivate) {
  // The scores are 100, 100, 99, 99, down to 97, 97. Anna's 5 is ninth, and the row with id -1
  // marks the gap above her.
  for (int i = 0; i < 8; ++i) Contender(i, 100 - i / 2);
  SetScore(db, kPveBoard, anna.id, 5);
  const Response answer =
      Post("player_ranks", {{"ladder", "pve"}, {"how_many", 5}, {"my_id", anna.id}});
  const auto rows = Parsed<FriendList>(answer).list;
  std::vector<int> ranks;
  for (const UserData& row : rows) ranks.push_back(row.id == -1 ? -1 : row.thisRank);
  EXPECT_THAT(ranks, testing::ElementsAre(1, 1, 3, -1, 9));
  EXPECT_EQ(rows.back().username, "Anna");
  for (const char* key : {"password", "email", "current_roomid"})
    EXPECT_THAT(answer.body, testing::Not(testing::HasSubstr(key)));
  EXPECT_EQ(Post("player_ranks", {{"ladder", "draft"}, {"my_id", anna.id}}).body, R"({"list":[]})");
}

}  // namespace
}  // namespace tharn::server
