// A column that the client sees bears the name of its field in the record, which is how rows become
// records. Times are Unix seconds.
#include "server/storage/schema.h"

namespace tharn::server {
namespace {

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
  -- What it has gained since its owner last heard of it.
  levelup INTEGER NOT NULL, breed_gained INTEGER NOT NULL,
  newSkill TEXT NOT NULL, upgradedSkill TEXT NOT NULL, upgradedSkillMastery INTEGER NOT NULL
) STRICT;
CREATE INDEX pets_by_owner ON pets (user_id);
CREATE UNIQUE INDEX pets_one_per_slot ON pets (user_id, subslot) WHERE subslot >= 0;

CREATE TABLE skills (
  id           INTEGER PRIMARY KEY AUTOINCREMENT,
  user_id      INTEGER NOT NULL REFERENCES characters ON DELETE CASCADE,
  build        INTEGER NOT NULL,
  skillName    TEXT NOT NULL,  -- empty: a reward that has not been chosen yet
  slotEquipped INTEGER NOT NULL CHECK (slotEquipped BETWEEN -1 AND 12),
  mastery      INTEGER NOT NULL,
  autocast     INTEGER NOT NULL,
  is_starter   INTEGER NOT NULL
) STRICT;
CREATE INDEX skills_by_build ON skills (user_id, build);
CREATE UNIQUE INDEX skills_one_per_name ON skills (user_id, build, skillName) WHERE skillName <> '';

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

}  // namespace

std::vector<Migration> Migrations() {
  return {
      {kAccounts, kBelongings, kCommunity},
  };
}

}  // namespace tharn::server
