// A character's builds: the skills in each, and the offers that wait in it.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "game/data/skill_records.h"
#include "server/accounts/accounts.h"

namespace tharn {
struct UserData;
}

namespace tharn::server {

struct Build {
  static constexpr int kDraft = 0;

  static Build Current(const CharacterRow& c) { return {c.id, c.current_build}; }
  static Build Draft(int characterId) { return {characterId, kDraft}; }

  int characterId;
  int number;
};

// The slots that a skill can be put into, in the order in which new skills fill them.
std::vector<int> SkillSlots(int autocastSlots, bool ultimate, bool breaker);
std::vector<int> AllSkillSlots();

// Without their mods.
std::vector<SkillData> SkillsIn(Database& db, Build build);

void GiveDefenceSkill(Database& db, Build build);
// The defence skill and the four of the skin.
void GiveStarterSkills(Database& db, Build build, std::string_view skin);
// Sets the mastery of a known skill. A new one takes the first of `slots` that is free, or goes
// into the inventory.
void LearnSkill(Database& db, Build build, std::string_view name, int mastery,
                const std::vector<int>& slots);

enum class OfferKind { NewSkill, Upgrade };

void AddOffers(Database& db, Build build, OfferKind kind, int count);
void AddOfferToEveryBuild(Database& db, const CharacterRow& character, OfferKind kind);
// The sheet counts waiting offers as skills without a name.
void ReadOffers(Database& db, UserData& user);

// Charges for another build, which starts with a choice for everything the character has earned.
void BuyBuild(Database& db, CharacterRow character);

}  // namespace tharn::server
