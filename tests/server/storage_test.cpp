/*
 * Checks what the database keeps through restarts, upgrades from older files, locks and a full
 * disk, and how records and gold are written. Most tests use a real file in a scratch folder,
 * because reopening it or locking it from a second connection needs one. Older files are made by
 * letting the current server create one, undoing the newer parts of the schema and lowering
 * user_version; the next open then has to upgrade it. Such a server must be closed before the file
 * is opened again, hence the inner scopes.
 */
#include <gmock/gmock.h>

#include <chrono>
#include <latch>
#include <thread>

#include "base/files.h"
#include "game/data/game_records.h"
#include "server/accounts/accounts.h"
#include "server/accounts/names.h"
#include "server/games/game.h"
#include "support/scratch_folder.h"
#include "test_server.h"

namespace tharn::server {
namespace {

using testing::HasSubstr;
using testing::ThrowsMessage;

class Storage : public testing::Test {
 protected:
  ScratchFolder folder;
  // Initialised from folder, so it has to be declared after it.
  const std::filesystem::path file = folder.path / "tharn.db";
};

TEST_F(Storage, AnAccountIsThereAfterARestart) {
  // The server is a temporary that ends with the statement, which closes the file; the next line
  // opens it as a restart would.
  const Hero hero = TestServer({}, file).NewAccount("Anna");
  EXPECT_EQ(TestServer({}, file).Refresh(hero).equippedSkills.size(), 5);
}

TEST_F(Storage, ANewerOrForeignFileIsRefusedAndLeftAlone) {
  Database(file).Run("PRAGMA user_version = 999");
  // The braces matter: Database(file); as a statement would declare a variable called file instead
  // of opening the database.
  EXPECT_THAT([&] { Database{file}; }, ThrowsMessage<StorageError>(HasSubstr("newer server")));

  const std::string letter(4096, 'x');
  WriteFileAtomically(file, letter);
  EXPECT_THAT([&] { Database{file}; }, ThrowsMessage<StorageError>(HasSubstr("not a database")));
  // The refusal must come before anything is written, or the foreign file would be damaged.
  EXPECT_EQ(ReadFile(file), letter);
}

TEST_F(Storage, AnOlderFileKeepsItsNamesThatLookAlikeAndRefusesNewOnes) {
  {
    TestServer older({}, file);
    older.NewAccount("Alice");
    older.NewAccount("Boris");
    // The new name begins with a Cyrillic letter that looks like a Latin A. It is set by SQL
    // because registering it would be refused.
    older.db.Run("UPDATE characters SET username = 'Аlice' WHERE username = 'Boris'");
    // SQLite won't drop a column that an index uses, so the index goes first.
    older.db.Run("DROP INDEX characters_by_name_key");
    older.db.Run("ALTER TABLE characters DROP COLUMN name_key");
    older.db.Run("PRAGMA user_version = 1");
  }
  TestServer server({}, file);
  // Both characters get the same key, so the upgrade has to accept duplicates that are already
  // there.
  EXPECT_EQ(server.db.All<std::string>("SELECT name_key FROM characters"),
            std::vector<std::string>(2, NameKey("Alice")));
  EXPECT_EQ(server.Post("login_check_username", {{"username", "ALICE"}}).body, "Not available.");
}

TEST_F(Storage, AnOlderFileKeepsTheLatestFailuresOfEachCharacterAndTheCountOfTheRest) {
  {
    TestServer older({}, file);
    const Hero anna = older.NewAccount("Anna"), boris = older.NewAccount("Boris");
    for (int attempt = 0; attempt < 150; ++attempt) {
      // user_level numbers the attempts, which shows later which of them were kept. Attempts 0 to
      // 29 are of tier 1 and 30 to 149 of tier 2.
      older.db.Insert(
          "tharn_results", TharnResult{},
          {{"user_id", anna.id}, {"tier", attempt < 30 ? 1 : 2}, {"user_level", attempt}});
    }
    older.db.Insert("tharn_results", TharnResult{}, {{"user_id", anna.id}, {"result", 1}});
    older.db.Insert("tharn_results", TharnResult{}, {{"user_id", boris.id}});
    older.db.Run("DROP TABLE tharn_folded_failures");
    older.db.Run("DROP TABLE friends_added_by_others");
    older.db.Run("PRAGMA user_version = 3");
  }
  Database db(file);
  // Of Anna's 150 failures the latest 100 stay, attempts 50 to 149. Boris's single one is
  // untouched, so the limit is for each character.
  EXPECT_EQ(db.All<int>("SELECT min(user_level) FROM tharn_results WHERE NOT result GROUP BY "
                        "user_id ORDER BY user_id"),
            std::vector({50, 0}));
  // Anna's 100 failures, her success and Boris's failure; successes aren't folded.
  EXPECT_EQ(*db.One<int>("SELECT count(*) FROM tharn_results"), 100 + 1 + 1);
  // The 50 that went are attempts 0 to 29 of tier 1 and 30 to 49 of tier 2, hence 30 and 20.
  EXPECT_EQ(db.All<int>("SELECT failures FROM tharn_folded_failures ORDER BY tier"),
            std::vector({30, 20}));
}

TEST_F(Storage, ALockedDatabaseIsReportedAndTheServerRecovers) {
  TestServer server({}, file);
  const Hero hero = server.NewAccount("Anna");
  Database other(file);

  // BEGIN IMMEDIATE takes SQLite's write lock at once and holds it until the COMMIT, longer than
  // the server is willing to wait.
  other.Run("BEGIN IMMEDIATE");
  const Response refused = server.Post(hero, "bugs_add", {{"title", "Locked"}});
  EXPECT_EQ(refused.status, Status::Unavailable);
  EXPECT_THAT(refused.body, HasSubstr("locked"));

  other.Run("COMMIT");
  EXPECT_EQ(server.Post(hero, "bugs_add", {{"title", "Locked"}}).body, "Bug added.");
}

TEST_F(Storage, ARequestWaitsForAnotherProgramsBriefLock) {
  TestServer server({}, file);
  const Hero hero = server.NewAccount("Anna");
  // The first latch keeps the request back until the lock is held, the second keeps the thread
  // from counting down its pause before the request is due. Both are declared before the thread,
  // which joins on destruction, so they outlive it.
  std::latch locked(1), asked(1);
  std::jthread other([&] {
    Database db(file);
    db.Run("BEGIN IMMEDIATE");
    db.Run("UPDATE accounts SET gold = 5");
    locked.count_down();
    asked.wait();
    // Long enough that the request meets the lock, short of what it waits for.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    db.Run("COMMIT");
  });
  locked.wait();
  asked.count_down();
  // It reads before it writes, so it must hold the write lock from the start.
  EXPECT_EQ(server.Post(hero, "bugs_add", {{"title", "Waited"}}).body, "Bug added.");
  // The other program's update survived, so the request worked on the data as committed.
  EXPECT_EQ(server.Refresh(hero).gold, 5);
}

TEST_F(Storage, AFullDiskIsReportedAndTheServerRecovers) {
  TestServer server({}, file);
  const Hero hero = server.NewAccount("Anna");
  // The long description can't fit into the space left in the existing pages, so storing it needs
  // new ones.
  const Fields report = {{"title", "Full"}, {"description", std::string(8000, 'x')}};

  server.db.Run("PRAGMA max_page_count = 1");  // as small as it can be: what it has now
  const Response refused = server.Post(hero, "bugs_add", report);
  EXPECT_EQ(refused.status, Status::StorageFull);
  EXPECT_THAT(refused.body, HasSubstr("full"));

  server.db.Run("PRAGMA max_page_count = 100000");
  EXPECT_EQ(server.Post(hero, "bugs_add", report).body, "Bug added.");
}

// A record's fields go where the table has columns, the table chooses the id, and extra values
// take the place of fields of their name. The second round writes as the first worked out.
TEST(Database, WritesTheFieldsThatHaveColumns) {
  Database db("");
  const int game = db.Insert("games", GameRow{.id = 7, .mode = "survivor"});
  for (int round = 0; round < 2; ++round) {
    LootData loot{.id = 77, .master_id = 5, .game_id = game, .value = 12, .type = "gold"};
    loot.guardian = "Minos";
    loot.id = db.Insert("loots", loot, {{"value", 99 + round}, {"stage", 3}});
    // Reads the row again at each call, so the same checks serve before and after the update.
    const auto stored = [&] {
      return db.One<LootData>("SELECT * FROM loots WHERE id = ?", loot.id);
    };
    EXPECT_NE(loot.id, 77);
    EXPECT_EQ(stored()->value, 99 + round);
    EXPECT_EQ(stored()->stage, 3);
    EXPECT_EQ(stored()->guardian, "Minos");
    EXPECT_EQ(stored()->master_id, 0) << "the table has no such column";

    loot.value = 40;
    loot.type = "treasure";
    db.Update("loots", loot);
    EXPECT_EQ(stored()->value, 40);
    EXPECT_EQ(stored()->type, "treasure");
    // The 3 was an extra value for the insert and never entered loot, so the update writes the
    // record's own 0.
    EXPECT_EQ(stored()->stage, 0);
  }
  EXPECT_NE(game, 7);
  EXPECT_EQ(*db.One<int>("SELECT count(*) FROM loots"), 2);
}

TEST(Gold, NeverGoesNegativeAndNeverWraps) {
  TestServer server;
  const Hero hero = server.NewAccount("Anna");
  server.db.Run("UPDATE accounts SET gold = 100");
  EXPECT_THROW(SpendGold(server.db, hero.id, 101), Refusal);
  EXPECT_ANY_THROW(SpendGold(server.db, hero.id, -1));
  // Spending exactly what is there is allowed, and it succeeds only if the two failed attempts
  // took nothing.
  EXPECT_EQ(SpendGold(server.db, hero.id, 100), 0);
  AddGold(server.db, hero.id, 2'000'000'000);
  AddGold(server.db, hero.id, 2'000'000'000);
  // The sum of 4,000,000,000 doesn't fit into an int, so the balance stops at the largest one.
  EXPECT_EQ(server.Refresh(hero).gold, 2'147'483'647);
}

}  // namespace
}  // namespace tharn::server
