// A column that the client sees bears the name of its field in the record, which is how rows become
// records. Times are Unix seconds.
#include "server/storage/schema.h"

#include <fmt/format.h>
#include <sqlite3.h>

#include <stdexcept>
#include <string>
#include <string_view>

#include "server/accounts/names.h"

namespace tharn::server {
namespace {

// Holds the database's tables as SQL scripts, grouped into numbered steps that bring a file of any
// earlier version up to date. Database's constructor first calls DefineFunctions, because one
// script calls name_key_of, and then Migrate, which takes the steps from Migrations. It skips as
// many as the file's user_version says are done and runs each remaining one in its own
// transaction, together with the new version number. A step that fails therefore leaves neither
// half its tables nor a wrong version. The rules that the tables keep by themselves are checks,
// unique indexes, cascading deletes and the triggers that count scores.
constexpr const char* kAccounts = R"sql(
-- What the characters of one player share. The id is that of the first character, whose name is the account's.
CREATE TABLE accounts (
  id                   INTEGER PRIMARY KEY,
  password_hash        TEXT NOT NULL,  -- empty: nobody can log in
  email                TEXT NOT NULL DEFAULT '',
  is_bot               INTEGER NOT NULL DEFAULT 0,
  created_at           INTEGER NOT NULL,
  created_from         TEXT NOT NULL DEFAULT '',  -- kept only while accounts are limited to one per address
  selected_chara_id    INTEGER NOT NULL,
  language             TEXT NOT NULL DEFAULT '',
  last_version_played  TEXT NOT NULL,
  gold                 INTEGER NOT NULL DEFAULT 0 CHECK (gold BETWEEN 0 AND 2147483647),
  feed                 INTEGER NOT NULL DEFAULT 0 CHECK (feed >= 0),
  skin_tokens          INTEGER NOT NULL DEFAULT 0 CHECK (skin_tokens >= 0),
  pet_slots            INTEGER NOT NULL DEFAULT 1 CHECK (pet_slots BETWEEN 1 AND 4),
  available_difficulty INTEGER NOT NULL DEFAULT 1 CHECK (available_difficulty >= 1),
  has_finished_act1    INTEGER NOT NULL DEFAULT 0
) STRICT;
CREATE INDEX accounts_by_address ON accounts (created_from) WHERE created_from <> '';

CREATE TABLE characters (
  id                      INTEGER PRIMARY KEY AUTOINCREMENT,
  main_id                 INTEGER NOT NULL REFERENCES accounts ON DELETE CASCADE,
  username                TEXT NOT NULL COLLATE NOCASE UNIQUE,
  skin                    TEXT NOT NULL,
  aura                    TEXT NOT NULL DEFAULT '',
  created_at              INTEGER NOT NULL,
  is_old_system           INTEGER NOT NULL DEFAULT 0,
  difficulty              INTEGER NOT NULL DEFAULT 1 CHECK (difficulty >= 1),
  hardcore                INTEGER NOT NULL DEFAULT 0,
  hardcore_death          INTEGER NOT NULL DEFAULT 0,
  xp                      INTEGER NOT NULL DEFAULT 0 CHECK (xp >= 0),
  level                   INTEGER NOT NULL DEFAULT 1 CHECK (level >= 1),
  maxHealth               INTEGER NOT NULL CHECK (maxHealth > 0),
  tharn                   INTEGER NOT NULL DEFAULT 0 CHECK (tharn >= 0),
  total_tharn_rating      INTEGER NOT NULL DEFAULT 0,
  tharn_base_mf           INTEGER NOT NULL DEFAULT 0,
  heat_completed          INTEGER NOT NULL DEFAULT 0,
  num_survivor_games      INTEGER NOT NULL DEFAULT 0,
  survivor_stage          INTEGER NOT NULL DEFAULT 0,
  survival_tier           INTEGER NOT NULL DEFAULT 0,
  survival_best_time      INTEGER NOT NULL DEFAULT 0,
  worldboss_latest_result INTEGER NOT NULL DEFAULT 0,
  highest_draft_score     INTEGER NOT NULL DEFAULT 0,
  pve_elo                 INTEGER NOT NULL DEFAULT 0,
  pvp_elo                 INTEGER NOT NULL DEFAULT 0,
  number_of_builds        INTEGER NOT NULL DEFAULT 1,
  current_build           INTEGER NOT NULL DEFAULT 1 CHECK (current_build BETWEEN 1 AND number_of_builds),
  masteries_bought        INTEGER NOT NULL DEFAULT 0,
  max_stars_reached       INTEGER NOT NULL DEFAULT 0,
  last_survival_at        INTEGER NOT NULL DEFAULT 0,
  last_worldboss_at       INTEGER NOT NULL DEFAULT 0
) STRICT;
CREATE INDEX characters_by_account ON characters (main_id);

CREATE TABLE tharn_results (
  id           INTEGER PRIMARY KEY,
  user_id      INTEGER NOT NULL REFERENCES characters ON DELETE CASCADE,
  tier         INTEGER NOT NULL,
  result       INTEGER NOT NULL,
  rating       INTEGER NOT NULL,
  user_level   INTEGER NOT NULL,
  all_user_ids TEXT NOT NULL,
  start        TEXT NOT NULL,
  end          TEXT NOT NULL,
  skipped      INTEGER NOT NULL,
  retry        INTEGER NOT NULL
) STRICT;
CREATE INDEX tharn_results_by_character ON tharn_results (user_id, tier);
)sql";

// Cascades work only because the connection turns foreign_keys on. Most columns of items have no
// default, so an insert that leaves one out fails. listing_tags repeats gear_power and listed_at
// so that its index can find and order a tag's listings alone; the copies must change along with
// the listing. An item can be worn once per build, but by many builds at once. pets_one_per_slot
// covers only subslots from 0 up, so an account may have many pets at -1 but one in slot 2. SQLite
// checks this row by row, so two pets trade slots by way of -1.
constexpr const char* kBelongings = R"sql(
CREATE TABLE items (
  id         INTEGER PRIMARY KEY AUTOINCREMENT,
  user_id    INTEGER NOT NULL REFERENCES accounts ON DELETE CASCADE,
  deleted    INTEGER NOT NULL,  -- sold, and shown on the sold tab
  slot       TEXT NOT NULL,
  gear_power INTEGER NOT NULL,
  icon TEXT NOT NULL, set_name TEXT NOT NULL, name TEXT NOT NULL, flavor TEXT NOT NULL, special INTEGER NOT NULL,
  ability TEXT NOT NULL, ability_value INTEGER NOT NULL, level INTEGER NOT NULL,
  plusSkillType TEXT NOT NULL, plusSkill INTEGER NOT NULL,
  power INTEGER NOT NULL, range INTEGER NOT NULL, aoe INTEGER NOT NULL, moveSpeed INTEGER NOT NULL,
  castSpeed INTEGER NOT NULL, cdreduc INTEGER NOT NULL, health INTEGER NOT NULL, mf INTEGER NOT NULL,
  skill_mastery1 TEXT NOT NULL, mastery1 INTEGER NOT NULL,
  skill_mastery2 TEXT NOT NULL, mastery2 INTEGER NOT NULL,
  skill_mastery3 TEXT NOT NULL, mastery3 INTEGER NOT NULL,
  skill_mastery_type TEXT NOT NULL, skill_mastery_type_amount INTEGER NOT NULL,
  skill_instance_type TEXT NOT NULL, skill_instance_type_amount INTEGER NOT NULL,
  mod_skill1 TEXT NOT NULL, mod_type1 TEXT NOT NULL, mod_amount1 REAL NOT NULL, mod_tier1 INTEGER NOT NULL,
  mod_skill2 TEXT NOT NULL, mod_type2 TEXT NOT NULL, mod_amount2 REAL NOT NULL, mod_tier2 INTEGER NOT NULL,
  mod_skill3 TEXT NOT NULL, mod_type3 TEXT NOT NULL, mod_amount3 REAL NOT NULL, mod_tier3 INTEGER NOT NULL,
  MF_when_looted INTEGER NOT NULL, wbRank INTEGER NOT NULL, wbTotalPlayers INTEGER NOT NULL
) STRICT;
CREATE INDEX items_by_owner ON items (user_id);

-- A sold item on the market. A buyer gets a copy, and the item stays until its seller has claimed the gold.
CREATE TABLE listings (
  item_id    INTEGER PRIMARY KEY REFERENCES items ON DELETE CASCADE,
  gear_power INTEGER NOT NULL,
  listed_at  INTEGER NOT NULL,
  sold_time  INTEGER NOT NULL DEFAULT 0,
  sold_price INTEGER NOT NULL DEFAULT 0
) STRICT;

-- What an unsold listing can be found by, so that a search for something rare does not read the whole market.
CREATE TABLE listing_tags (
  item_id    INTEGER NOT NULL REFERENCES listings ON DELETE CASCADE,
  tag        TEXT NOT NULL,
  gear_power INTEGER NOT NULL,
  listed_at  INTEGER NOT NULL,
  PRIMARY KEY (item_id, tag)
) STRICT, WITHOUT ROWID;
CREATE INDEX listing_tags_by_price ON listing_tags (tag, gear_power, listed_at);

-- Items belong to the account, and every build of every character wears them in its own way.
CREATE TABLE equipment (
  character_id INTEGER NOT NULL REFERENCES characters ON DELETE CASCADE,
  build        INTEGER NOT NULL,
  slot         TEXT NOT NULL,
  subslot      INTEGER NOT NULL DEFAULT 0 CHECK (subslot BETWEEN 0 AND 2),
  item_id      INTEGER NOT NULL REFERENCES items ON DELETE CASCADE,
  PRIMARY KEY (character_id, build, slot, subslot),
  UNIQUE (item_id, character_id, build)
) STRICT, WITHOUT ROWID;

CREATE TABLE pets (
  id      INTEGER PRIMARY KEY AUTOINCREMENT,
  user_id INTEGER NOT NULL REFERENCES accounts ON DELETE CASCADE,
  deleted INTEGER NOT NULL,
  subslot INTEGER NOT NULL CHECK (subslot BETWEEN -1 AND 3),  -- -1: not equipped
  type TEXT NOT NULL, name TEXT NOT NULL, tier INTEGER NOT NULL, gender INTEGER NOT NULL, worth INTEGER NOT NULL,
  xp INTEGER NOT NULL, level INTEGER NOT NULL,
  feed_left INTEGER NOT NULL CHECK (feed_left >= 0), breeds_left INTEGER NOT NULL CHECK (breeds_left >= 0),
  parent1 INTEGER NOT NULL, parent2 INTEGER NOT NULL,
  color_r REAL NOT NULL, color_g REAL NOT NULL, color_b REAL NOT NULL,
  skill1 TEXT NOT NULL, mastery_skill1 INTEGER NOT NULL,
  skill2 TEXT NOT NULL, mastery_skill2 INTEGER NOT NULL,
  skill3 TEXT NOT NULL, mastery_skill3 INTEGER NOT NULL,
  skill4 TEXT NOT NULL, mastery_skill4 INTEGER NOT NULL,
  aged_at INTEGER NOT NULL DEFAULT 0,  -- the hours up to here have been counted; 0: none yet
  -- What it has gained since its owner last heard of it.
  levelup INTEGER NOT NULL, breed_gained INTEGER NOT NULL,
  newSkill TEXT NOT NULL, upgradedSkill TEXT NOT NULL, upgradedSkillMastery INTEGER NOT NULL
) STRICT;
CREATE INDEX pets_by_owner ON pets (user_id);
CREATE UNIQUE INDEX pets_one_per_slot ON pets (user_id, subslot) WHERE subslot >= 0;

CREATE TABLE skills (
  id           INTEGER PRIMARY KEY AUTOINCREMENT,
  user_id      INTEGER NOT NULL REFERENCES characters ON DELETE CASCADE,
  build        INTEGER NOT NULL,  -- 0: the character's draft
  skillName    TEXT NOT NULL,
  slotEquipped INTEGER NOT NULL CHECK (slotEquipped BETWEEN -1 AND 12),
  mastery      INTEGER NOT NULL,
  autocast     INTEGER NOT NULL,
  is_starter   INTEGER NOT NULL
) STRICT;
CREATE UNIQUE INDEX skills_one_per_name ON skills (user_id, build, skillName);

-- A skill or an upgrade that has been earned and not yet chosen. Its cards are rolled when first asked for.
CREATE TABLE offers (
  id         INTEGER PRIMARY KEY AUTOINCREMENT,
  user_id    INTEGER NOT NULL REFERENCES characters ON DELETE CASCADE,
  build      INTEGER NOT NULL,
  is_mastery INTEGER NOT NULL,
  reshaped   INTEGER NOT NULL DEFAULT 0,
  mastery    INTEGER NOT NULL DEFAULT 1,   -- of a new skill
  slot       INTEGER NOT NULL DEFAULT -1,  -- where a new skill goes, if that is still free
  choice1 TEXT NOT NULL DEFAULT '', mastery_skill_1 INTEGER NOT NULL DEFAULT 0,
  choice2 TEXT NOT NULL DEFAULT '', mastery_skill_2 INTEGER NOT NULL DEFAULT 0,
  choice3 TEXT NOT NULL DEFAULT '', mastery_skill_3 INTEGER NOT NULL DEFAULT 0
) STRICT;
CREATE INDEX offers_by_build ON offers (user_id, build);

CREATE TABLE mods (
  id        INTEGER PRIMARY KEY AUTOINCREMENT,
  skill_id  INTEGER NOT NULL REFERENCES skills ON DELETE CASCADE,
  mod_index INTEGER NOT NULL,
  tier      INTEGER NOT NULL,
  chosen    TEXT NOT NULL,  -- empty: the roll waits for a choice
  amount    REAL NOT NULL,
  choice1 TEXT NOT NULL, amount1 REAL NOT NULL,
  choice2 TEXT NOT NULL, amount2 REAL NOT NULL,
  choice3 TEXT NOT NULL, amount3 REAL NOT NULL
) STRICT;
CREATE INDEX mods_by_skill ON mods (skill_id);

CREATE TABLE skins (
  id      INTEGER PRIMARY KEY,
  user_id INTEGER NOT NULL REFERENCES accounts ON DELETE CASCADE,
  skin    TEXT NOT NULL,
  UNIQUE (user_id, skin)
) STRICT;
)sql";

// An account has one seat in a game, whichever character it plays. Deleting a game takes its seats
// and loots along, while host_id and character_id refer to no table, so those rows can outlive
// what they name. drafts.user_id is unique, so the old draft must be deleted or overwritten before
// a new one fits, and deleting it removes its cards. survivor_runs_best_first puts a character's
// furthest run at a heat first and the quicker of two equals before the other: stage 12 in 300
// seconds, stage 12 in 340, then stage 11 in 200.
constexpr const char* kGames = R"sql(
CREATE TABLE games (
  id         INTEGER PRIMARY KEY AUTOINCREMENT,
  host_id    INTEGER NOT NULL,  -- the account that created it
  room       INTEGER NOT NULL,
  mode       TEXT NOT NULL,
  tier       INTEGER NOT NULL,  -- the Tharn or draft level, the survivor heat, or the survival tier
  difficulty INTEGER NOT NULL,
  item_level INTEGER NOT NULL,
  started_at INTEGER NOT NULL
) STRICT;
CREATE INDEX games_by_age ON games (started_at);

CREATE TABLE game_players (
  game_id      INTEGER NOT NULL REFERENCES games ON DELETE CASCADE,
  account_id   INTEGER NOT NULL REFERENCES accounts ON DELETE CASCADE,
  character_id INTEGER NOT NULL,
  draft_id     INTEGER NOT NULL DEFAULT 0,
  is_daily     INTEGER NOT NULL DEFAULT 0,  -- it is the character's one attempt of the day
  abandoned    INTEGER NOT NULL DEFAULT 0,
  rewards      TEXT NOT NULL DEFAULT '',    -- as they were answered; empty until paid
  PRIMARY KEY (game_id, account_id)
) STRICT;

-- What a game may drop. A row is deleted when it is paid for.
CREATE TABLE loots (
  id       INTEGER PRIMARY KEY AUTOINCREMENT,
  game_id  INTEGER NOT NULL REFERENCES games ON DELETE CASCADE,
  type     TEXT NOT NULL,
  value    INTEGER NOT NULL,  -- gold, or a treasure's item level
  stage    INTEGER NOT NULL,
  guardian TEXT NOT NULL
) STRICT;
CREATE INDEX loots_by_game ON loots (game_id);

CREATE TABLE level_history (
  mode TEXT NOT NULL, tier INTEGER NOT NULL, difficulty INTEGER NOT NULL,
  tries INTEGER NOT NULL, successes INTEGER NOT NULL,
  total_seconds INTEGER NOT NULL, total_health INTEGER NOT NULL, best_seconds INTEGER NOT NULL,
  PRIMARY KEY (mode, tier, difficulty)
) STRICT, WITHOUT ROWID;

CREATE TABLE survivor_runs (
  id          INTEGER PRIMARY KEY,
  user_id     INTEGER NOT NULL REFERENCES characters ON DELETE CASCADE,
  game_id     INTEGER NOT NULL,
  heat        INTEGER NOT NULL,
  stage       INTEGER NOT NULL,  -- how many were cleared
  num_players INTEGER NOT NULL,
  end_date    INTEGER NOT NULL,
  total_time  REAL NOT NULL
) STRICT;
CREATE INDEX survivor_runs_best_first ON survivor_runs (user_id, heat, stage DESC, total_time);

-- Fights against the world boss whose reward is still to come.
CREATE TABLE world_boss_fights (
  character_id INTEGER NOT NULL REFERENCES characters ON DELETE CASCADE,
  day          INTEGER NOT NULL,
  PRIMARY KEY (character_id, day)
) STRICT, WITHOUT ROWID;

-- A character's latest draft.
CREATE TABLE drafts (
  id                    INTEGER PRIMARY KEY AUTOINCREMENT,
  user_id               INTEGER NOT NULL UNIQUE REFERENCES characters ON DELETE CASCADE,
  seed                  INTEGER NOT NULL,  -- of its path
  partner_id            INTEGER NOT NULL,  -- the account that may join it, or 0
  other_player_draft_id INTEGER NOT NULL,
  tier                  INTEGER NOT NULL,
  health                INTEGER NOT NULL,
  rerolls               INTEGER NOT NULL CHECK (rerolls >= 0),
  picks_left            INTEGER NOT NULL CHECK (picks_left >= 0),
  choice_id             INTEGER NOT NULL,
  score                 INTEGER NOT NULL,
  is_over               INTEGER NOT NULL
) STRICT;

-- The cards on offer, and those that were taken.
CREATE TABLE draft_cards (
  id       INTEGER PRIMARY KEY AUTOINCREMENT,
  draft_id INTEGER NOT NULL REFERENCES drafts ON DELETE CASCADE,
  choice_id INTEGER NOT NULL, type TEXT NOT NULL, name TEXT NOT NULL,
  amount INTEGER NOT NULL, mastery INTEGER NOT NULL, rewardTier INTEGER NOT NULL, chosen INTEGER NOT NULL
) STRICT;
CREATE INDEX draft_cards_by_draft ON draft_cards (draft_id);
)sql";

// Scores have 30 bits, six for each shift. Better than 5000 are buckets 5001 to 5055 at shift 0,
// 79 to 127 at shift 6, 2 to 63 at 12, and 1 to 63 at both 18 and 24. Only inserts and deletes are
// counted, so a score changes by deleting its row and inserting another: an UPDATE fires neither
// trigger, and INSERT OR REPLACE skips score_removed unless recursive_triggers is on. WHERE true
// keeps SQLite from reading ON CONFLICT as the ON of a join. An emptied bucket stays, with 0
// players.
constexpr const char* kRanks = R"sql(
CREATE TABLE scores (
  character_id INTEGER NOT NULL REFERENCES characters ON DELETE CASCADE,
  board        TEXT NOT NULL,
  score        INTEGER NOT NULL CHECK (score BETWEEN 0 AND 1073741823),
  PRIMARY KEY (character_id, board)
) STRICT, WITHOUT ROWID;
CREATE INDEX scores_best_first ON scores (board, score DESC);

-- Counting the better scores one by one would slow down with every player. So scores are also counted in buckets of
-- five sizes, each 64 times the last, and a rank is the sum of at most 63 buckets of each size.
CREATE TABLE bucket_sizes (shift INTEGER PRIMARY KEY) STRICT;
INSERT INTO bucket_sizes VALUES (0), (6), (12), (18), (24);

CREATE TABLE score_buckets (
  board TEXT NOT NULL, shift INTEGER NOT NULL, bucket INTEGER NOT NULL, players INTEGER NOT NULL,
  PRIMARY KEY (board, shift, bucket)
) STRICT, WITHOUT ROWID;

CREATE TRIGGER score_added AFTER INSERT ON scores BEGIN
  INSERT INTO score_buckets SELECT new.board, shift, new.score >> shift, 1 FROM bucket_sizes WHERE true
  ON CONFLICT DO UPDATE SET players = players + 1;
END;
CREATE TRIGGER score_removed AFTER DELETE ON scores BEGIN
  INSERT INTO score_buckets SELECT old.board, shift, old.score >> shift, 0 FROM bucket_sizes WHERE true
  ON CONFLICT DO UPDATE SET players = players - 1;
END;
)sql";

// An invitation refers to the friends row of the same direction, so it cannot be stored without
// that friendship and goes when that row is deleted. Its unique key allows one open invitation per
// direction and starts with friend_id, which also serves a search by the invited account.
// Withdrawn bugs are outside both partial indexes: their titles are free again, while "Crash" and
// "crash" clash among the rest because title ignores case. A query has to say NOT withdrawn itself
// before SQLite can use these indexes.
constexpr const char* kCommunity = R"sql(
-- A friendship is two rows, one in each direction.
CREATE TABLE friends (
  account_id INTEGER NOT NULL REFERENCES accounts ON DELETE CASCADE,
  friend_id  INTEGER NOT NULL REFERENCES accounts ON DELETE CASCADE CHECK (friend_id <> account_id),
  PRIMARY KEY (account_id, friend_id)
) STRICT, WITHOUT ROWID;

-- An invitation is deleted when it is answered.
CREATE TABLE invites (
  id         INTEGER PRIMARY KEY AUTOINCREMENT,
  account_id INTEGER NOT NULL,
  friend_id  INTEGER NOT NULL,
  sent_at    INTEGER NOT NULL,
  UNIQUE (friend_id, account_id),
  FOREIGN KEY (account_id, friend_id) REFERENCES friends ON DELETE CASCADE
) STRICT;

CREATE TABLE bugs (
  id          INTEGER PRIMARY KEY,
  account_id  INTEGER NOT NULL REFERENCES accounts ON DELETE CASCADE,
  reported_at INTEGER NOT NULL,
  title       TEXT NOT NULL COLLATE NOCASE,
  content     TEXT NOT NULL,
  version     TEXT NOT NULL,
  game_id     INTEGER NOT NULL,
  score       INTEGER NOT NULL DEFAULT 0,
  is_fixed    INTEGER NOT NULL DEFAULT 0,
  withdrawn   INTEGER NOT NULL DEFAULT 0  -- the row stays, so that it counts towards its reporter's hourly limit
) STRICT;
CREATE INDEX bugs_by_reporter ON bugs (account_id, reported_at);
CREATE INDEX bugs_in_board_order ON bugs (is_fixed, score DESC, id DESC) WHERE NOT withdrawn;
CREATE UNIQUE INDEX bugs_one_per_title ON bugs (title) WHERE NOT withdrawn;

CREATE TABLE bug_votes (
  bug_id     INTEGER NOT NULL REFERENCES bugs ON DELETE CASCADE,
  account_id INTEGER NOT NULL REFERENCES accounts ON DELETE CASCADE,
  vote       INTEGER NOT NULL CHECK (vote IN (-1, 1, 2)),
  PRIMARY KEY (bug_id, account_id)
) STRICT, WITHOUT ROWID;

CREATE TABLE news (
  id         INTEGER PRIMARY KEY,
  title      TEXT NOT NULL DEFAULT '',
  content    TEXT NOT NULL,
  version    TEXT NOT NULL,
  created_at TEXT NOT NULL DEFAULT (datetime())
) STRICT;

CREATE TABLE error_reports (
  id          INTEGER PRIMARY KEY,
  account_id  INTEGER NOT NULL REFERENCES accounts ON DELETE CASCADE,
  reported_at INTEGER NOT NULL,
  title       TEXT NOT NULL,
  description TEXT NOT NULL
) STRICT;
CREATE INDEX error_reports_by_account ON error_reports (account_id);
)sql";

// Names that look alike are one name, and the key says what a name looks like. Characters that were
// named alike before keep their names; see FindCharacterNamed for who is found by which.
constexpr const char* kNameKeys = R"sql(
ALTER TABLE characters ADD COLUMN name_key TEXT NOT NULL DEFAULT '';
UPDATE characters SET name_key = name_key_of(username);
CREATE INDEX characters_by_name_key ON characters (name_key);
)sql";

// A player's games in the order they were created, so that the next one after a game is found
// without walking through everybody else's.
constexpr const char* kSeatsByAccount = R"sql(
CREATE INDEX IF NOT EXISTS game_players_by_account ON game_players (account_id, game_id);
)sql";

// A character keeps the rows of its latest failed attempts at the Tharn levels and, for each level,
// the count of the older ones, which is all that the rules read of them. An older file's are
// folded here, keeping as many as the games do.
constexpr const char* kFoldedFailures = R"sql(
CREATE TABLE IF NOT EXISTS tharn_folded_failures (
  user_id  INTEGER NOT NULL REFERENCES characters ON DELETE CASCADE,
  tier     INTEGER NOT NULL,
  failures INTEGER NOT NULL,
  PRIMARY KEY (user_id, tier)
) STRICT, WITHOUT ROWID;

CREATE TEMPORARY TABLE folded AS SELECT id FROM (
  SELECT id, row_number() OVER (PARTITION BY user_id ORDER BY id DESC) AS newer
  FROM tharn_results WHERE NOT result) WHERE newer > {kept};
INSERT INTO tharn_folded_failures
  SELECT user_id, tier, count(*) FROM tharn_results WHERE id IN folded GROUP BY user_id, tier
  ON CONFLICT DO UPDATE SET failures = failures + excluded.failures;
DELETE FROM tharn_results WHERE id IN folded;
DROP TABLE folded;
)sql";

// Fills the limit into kFoldedFailures, so that the step keeps as many rows as kTharnFailuresKept
// says. Failures are numbered from the newest for each character, across all its levels. If 3 were
// kept, a character whose failures have the ids 2, 5, 9, 11 and 14 would keep the last three, and
// 2 and 5 would be added to the counts of their tiers and deleted. Successes are left alone. The
// ids go through a temporary table because the count and the delete must agree on the same rows.
const char* FoldedFailures() {
  // Static, because the caller gets a bare pointer that is read only later, when Migrate runs the
  // script; the text of an ordinary local would be gone by then. It is formatted once, on the
  // first call. Since fmt reads the whole script, a literal brace added to that SQL must be
  // doubled.
  static const std::string script =
      fmt::format(kFoldedFailures, fmt::arg("kept", kTharnFailuresKept));
  // The pointer stays good until the program ends, as the string is const and is not rebuilt by
  // later calls.
  return script.c_str();
}

// A friendship that only the other account asked for. It counts against how many others may add
// the account, not against its own bound, until the account adds the other back; the oldest gives
// way to a new one when there are too many. Nobody knows who asked for the older friendships, which
// count for both, as they did.
constexpr const char* kFriendsAddedByOthers = R"sql(
CREATE TABLE IF NOT EXISTS friends_added_by_others (
  id         INTEGER PRIMARY KEY,  -- in the order of asking
  account_id INTEGER NOT NULL,
  friend_id  INTEGER NOT NULL,
  UNIQUE (account_id, friend_id),
  FOREIGN KEY (account_id, friend_id) REFERENCES friends ON DELETE CASCADE
) STRICT;
)sql";

// The body of the SQL function name_key_of. It goes through the same NameKey that C++ code can
// call, so keys made by a script and keys made in C++ agree. The argument count is ignored because
// DefineFunctions registers the function for exactly one, which makes arguments[0] always present.
// The script calls it once for each existing character; name_key is an ordinary column, so a later
// change of username does not refresh it.
void NameKeyOf(sqlite3_context* context, int, sqlite3_value** arguments) {
  // The text has to be fetched before its size is asked for: this call may convert the value to
  // UTF-8, and sqlite3_value_bytes then gives the length of the converted text. An SQL NULL comes
  // back as a null pointer.
  const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(arguments[0]));
  // NULL is treated as an empty name, with a size of 0 to match. The size comes from SQLite and
  // not from a search for the terminator, so a zero byte inside the text does not cut it short.
  const std::string key =
      NameKey(std::string_view(text ? text : "", sqlite3_value_bytes(arguments[0])));
  // SQLITE_TRANSIENT makes SQLite copy the key before this call returns, which it must, as the
  // string is destroyed right after. An empty key still has an address and so becomes '' and not
  // NULL, which the NOT NULL column would refuse.
  sqlite3_result_text(context, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
}

}  // namespace

// A step's place in the list is its version: a file at user_version 2 runs the third and fourth
// entries and ends at 4, and a new file starts at 0 and runs them all. So new steps go at the end.
// Files that are past an entry do not run it again, so editing, moving or removing one would leave
// them different from new files. Removing one would also make files at the highest version look
// newer than the server, and Migrate refuses those.
std::vector<Migration> Migrations() {
  // Later steps build on earlier ones: the name keys alter characters, and the folding reads
  // tharn_results. Scripts inside one pair of braces run from left to right and are committed
  // together. That matters for the folding, which adds to counts and deletes the rows it counted:
  // if the script after it fails, both are undone, and the next start can repeat the step without
  // counting twice.
  return {
      {kAccounts, kBelongings, kGames, kRanks, kCommunity},
      {kNameKeys},
      {kSeatsByAccount},
      {FoldedFailures(), kFriendsAddedByOthers},
  };
}

// SQLite keeps such functions with the connection and not in the file, so each newly opened
// connection needs this call, and needs it before the migrations run. Without it the UPDATE in
// kNameKeys fails as a call to an unknown function.
void DefineFunctions(sqlite3* connection) {
  // The 1 is the number of arguments, so a call with two is refused when the statement is
  // prepared. SQLITE_DETERMINISTIC promises the same key for the same name, which NameKey has to
  // honour, since SQLite may then reuse a result. SQLITE_INNOCUOUS lets triggers and views call
  // the function even where the schema is not trusted. The last two pointers are null because this
  // is a plain function and not an aggregate.
  if (sqlite3_create_function(connection, "name_key_of", 1,
                              SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS, nullptr,
                              NameKeyOf, nullptr, nullptr) != SQLITE_OK) {
    // The message belongs to the connection, and the exception takes its own copy, so it outlives
    // the closing of the connection. This is not an SQLite::Exception, so the handler in
    // Database's constructor does not turn it into a StorageError; it reaches whoever opened the
    // database as it is.
    throw std::runtime_error(sqlite3_errmsg(connection));
  }
}

}  // namespace tharn::server
