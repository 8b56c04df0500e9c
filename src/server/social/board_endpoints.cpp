/*
 * Serves the news and the bug board straight from the database and holds no state between
 * requests. Reports go into `bugs` and votes into `bug_votes`, and a vote recomputes the score by
 * which the list is sorted. A withdrawn bug keeps its row but is no longer listed and takes no
 * votes.
 */
#include "server/social/board_endpoints.h"

#include "base/record.h"
#include "game/data/community_records.h"
#include "game/data/cst.h"
#include "server/accounts/passwords.h"
#include "server/api/call.h"

namespace tharn::server {
namespace {

constexpr int kNewsShown = 20;
constexpr int kBugsShown = 50;
constexpr int kReportsPerHour = 2;
constexpr int kGoldForVoting = 10;
constexpr std::size_t kMaxTitleBytes = 400;
constexpr std::size_t kMaxDescriptionBytes = 8000;

enum Vote { kDown = -1, kUp = 1, kNotFixed = 2 };

constexpr const char* kWelcome =
    "<b>Welcome to Tharn!</b>\n\n"
    "Your first character grows through <color=orange>Survivor</color> runs: each run brings XP, "
    "gold and items, and "
    "new levels open the other modes.\n\n";
constexpr const char* kExtraCharactersPlayTharns =
    "For the <color=orange>65 Tharn levels</color>, create a second character on the Characters "
    "page. It costs one "
    "token, and every account starts with one. All your characters share gold and items.";
constexpr const char* kExtraCharactersPlaySurvivor =
    "You can create more characters on the Characters page, for one token each. On this server "
    "they play Survivor too. "
    "All your characters share gold and items.";

}  // namespace

void PublishWelcomeNews(Database& db, const Options& options, Seconds now) {
  const bool tharns = options.extraCharacters == Progression::Tharn;
  // The fixed id makes a repeated call meet the existing row. Only its text then follows the
  // options; title, version and date stay as first written.
  db.Run(
      "INSERT INTO news (id, title, content, version, created_at) "
      "VALUES (1, 'Welcome', ? || ?, ?, datetime(?, 'unixepoch')) "
      "ON CONFLICT DO UPDATE SET content = excluded.content",
      kWelcome, tharns ? kExtraCharactersPlayTharns : kExtraCharactersPlaySurvivor, Cst::VERSION,
      now);
}

std::string ListNews(Call& call) {
  // Sorting by falling id makes the welcome entry, id 1, the first to drop out once 20 newer ones
  // exist.
  return ToJson(
      NewsList{call.db.All<NewsData>("SELECT * FROM news ORDER BY id DESC LIMIT ?", kNewsShown)});
}

std::string ListBugs(Call& call) {
  // The reporter's name is that of the character whose id equals the account's. The left join
  // keeps bugs on which the caller has not voted, and open bugs come before fixed ones whatever
  // their score.
  return ToJson(BugsList{
      call.db.All<BugsData>("SELECT b.*, datetime(b.reported_at, 'unixepoch') AS created_at, "
                            "c.username AS reporter_name, v.vote "
                            "FROM bugs b JOIN characters c ON c.id = b.account_id "
                            "LEFT JOIN bug_votes v ON v.bug_id = b.id AND v.account_id = ? "
                            "WHERE NOT withdrawn ORDER BY is_fixed, score DESC, b.id DESC LIMIT ?",
                            call.account.id, kBugsShown)});
}

std::string ReportBug(Call& call) {
  Database& db = call.db;
  const std::string title = WithoutDigests(call.form.Text("title", kMaxTitleBytes));
  const std::string description =
      WithoutDigests(call.form.TextOrEmpty("description", kMaxDescriptionBytes));
  // Titles are compared in the form in which they are stored, with digests already removed. A
  // withdrawn bug does not block its title.
  if (db.Exists("SELECT 1 FROM bugs WHERE title = ? AND NOT withdrawn", title))
    return "This bug already exists.";
  // Withdrawn reports count too, so deleting one makes no room for another within the hour.
  if (*db.One<int>("SELECT count(*) FROM bugs WHERE account_id = ? AND reported_at > ?",
                   call.account.id, call.now - kHour) >= kReportsPerHour) {
    return "You are posting too fast.";
  }
  db.Run(
      "INSERT INTO bugs (account_id, reported_at, title, content, version, game_id) VALUES (?, ?, "
      "?, ?, ?, ?)",
      call.account.id, call.now, title, description, call.form.TextOrEmpty("version"),
      call.form.IntOr("game_id", -1));
  return "Bug added.";
}

std::string VoteOnBug(Call& call) {
  Database& db = call.db;
  const int bug = call.form.Int("bug_id");
  const int vote = call.form.Int("vote");
  Require(vote == kDown || vote == kUp || vote == kNotFixed, Status::BadRequest,
          "That is not a vote.");
  const auto reporter =
      db.One<int>("SELECT account_id FROM bugs WHERE id = ? AND NOT withdrawn", bug);
  Require(reporter.has_value(), Status::NotFound, "There is no such bug.");

  const bool isOwn = *reporter == call.account.id;
  if (isOwn && vote == kDown) {
    db.Run("UPDATE bugs SET withdrawn = 1 WHERE id = ?", bug);
    return "Bug deleted.";
  }
  // This has to be asked before the insert below, after which a vote exists in any case.
  const bool isFirstVote = !db.Exists("SELECT 1 FROM bug_votes WHERE bug_id = ? AND account_id = ?",
                                      bug, call.account.id);
  // Replacing the old vote and summing afresh keeps a changed vote from counting twice. `sign`
  // turns the 2 of "not fixed" into 1, so votes of 1, 2 and -1 give a score of 1.
  db.Run("INSERT OR REPLACE INTO bug_votes VALUES (?, ?, ?)", bug, call.account.id, vote);
  // "Not fixed" reopens the bug and counts as a vote for it.
  db.Run(
      "UPDATE bugs SET score = (SELECT sum(sign(vote)) FROM bug_votes WHERE bug_id = ?1), "
      "is_fixed = is_fixed AND NOT ?2 WHERE id = ?1",
      bug, vote == kNotFixed);
  // Changing a vote, or voting on one's own report, earns no gold.
  if (isOwn || !isFirstVote) return "Vote added.";
  AddGold(db, call.account.id, kGoldForVoting);
  return "Vote added and gold given.";
}

}  // namespace tharn::server
