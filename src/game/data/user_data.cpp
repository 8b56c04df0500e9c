/*
 * Converts the draft run's paths into playable levels, finds owned skills and computes experience.
 * DraftPathToTharn reads the comma-separated names of each path into a Tharn, so draft_id and
 * draftPaths must be filled before it runs. The experience methods share one curve, the total
 * needed to reach a level.
 */
#include "game/data/user_data.h"

#include <algorithm>
#include <limits>

#include "base/lists.h"
#include "base/log.h"
#include "base/maths.h"
#include "base/strings.h"

namespace tharn {
namespace {

std::vector<GuardianGroup> ReadGuardians(std::string_view text) {
  std::vector<GuardianGroup> groups;
  if (text.empty()) return groups;
  for (const std::string& entry : Split(text, ',')) {
    const std::vector<std::string> parts = Split(entry, ':');
    const std::string name(Trim(parts.front()));
    // An entry must split into exactly two parts, as in "name:2". Otherwise the tier is empty, and
    // an empty optional compares below 0, so the next test rejects it like a negative one.
    const std::optional<int> tier = parts.size() == 2 ? ParseInt(parts.back()) : std::nullopt;
    if (tier >= 0 && !name.empty()) {
      groups.push_back({{name, *tier}});
    } else {
      Log::Warning("Skipped the unreadable guardian \"{}\" of a draft level", entry);
    }
  }
  return groups;
}

Tharn ToTharn(const DraftPath& path) {
  Tharn level;
  level.guardians = ReadGuardians(path.guardians);
  for (const std::string& entry : Split(path.demons, ',')) {
    if (const std::string_view name = Trim(entry); !name.empty())
      level.demons.Set(std::string(name), 1);
  }
  // Unreadable guardians are already dropped here, so a path with none left is won by its demons.
  level.winCondition = level.guardians.empty() ? "demons" : "guardians";
  level.type = path.type;
  level.howManyDemons = path.howManyDemons;
  level.howManyWaves = path.howManyWaves;
  level.demon_spawn_timer = static_cast<float>(path.demon_spawn_timer);
  // A fraction of health, so a whole-number division would make every percentage below 100 mean
  // "once the previous one is dead".
  level.guardian_spawn_when_previous_at = static_cast<float>(path.guardian_spawn_percent) / 100;
  return level;
}

// Each level takes longer than the one before, by an amount that itself grows.
float TotalXpOfLevel(int level) {
  constexpr float kFirstStep = 150;
  constexpr auto kUnreachable = static_cast<float>(std::numeric_limits<int>::max());
  float total = 0;
  float step = kFirstStep;
  // Levels 2, 3 and 4 take 150, 450 and 915 in total, by steps of 150, 300 and 465. Stopping at
  // the int limit keeps a huge level from looping on.
  for (int passed = 1; passed < level && total < kUnreachable; ++passed) {
    total += step;
    step += kFirstStep * (1 + static_cast<float>(passed - 1) / 10);
  }
  return total;
}

}  // namespace

void UserData::DraftPathToTharn() {
  if (draft_id == -1) return;
  if (draftPaths.empty()) {
    Log::Debug("No draft paths");
    return;
  }
  // Clearing keeps a second call from adding the levels twice; the returns above leave earlier
  // ones in place.
  draftTharns.clear();
  for (const DraftPath& path : draftPaths) draftTharns.push_back(ToTharn(path));
}

const SkillData* UserData::FindSkill(std::string_view skillName) const {
  const auto isWanted = [&](const SkillData& skill) { return skill.skillName == skillName; };
  const SkillData* unequipped = FindIf(inventorySkills, isWanted);
  return unequipped ? unequipped : FindIf(equippedSkills, isWanted);
}

std::vector<std::string> UserData::PossibleGuardians() const {
  return Tharns::BuiltIn().UnlockedGuardians(tharn);
}

int UserData::TierThisGuardian(std::string_view guardianName) const {
  return Tharns::BuiltIn().TierThisGuardian(tharn, guardianName);
}

int UserData::XPToReachLevel(int targetLevel, int xp) {
  return RoundToInt(std::max(0.f, TotalXpOfLevel(targetLevel) - static_cast<float>(xp)));
}

int UserData::XPInCurrentLevel() const {
  const int next = SaturatingAdd(level, 1);
  // Equals xp, capped at the next level's total, minus the current level's total: at level 3 with
  // 500 xp, 915 - 415 - 450 = 50. The factor 1.0 moves the subtraction to double, where it cannot
  // overflow.
  return ToInt(1.0 * XPToReachLevel(next) - XPToReachLevel(next, xp) - XPToReachLevel(level));
}

}  // namespace tharn
