/*
 * Words a mod's effect for items and for skill cards from a single table. Both public functions
 * look up the mod's type there, scale the amount and add the unit and the localised label. The
 * skill card also adapts some labels and ranges to the skill, limits the length and adds the
 * tier's range. A type that the table lacks yields an empty string.
 */
#include <array>

#include "base/lists.h"
#include "base/strings.h"
#include "game/localisation/texts.h"
#include "game/sheet/item_wording.h"
#include "game/skills/rules/skill_rules.h"

namespace tharn {
namespace {

using TierRanges = std::array<const char*, 3>;

struct ModWording {
  std::string_view type;
  // Points to a member, not to a text, so the table can be constexpr while the words come from the
  // Texts of the moment.
  std::string TextKeys::* label;
  // Turns the stored amount into the number shown: 0.15 times 100 reads 15%, and a stun of 2 times
  // 0.1 reads 0.2.
  float factor;
  const char* unit;
  // A null entry means that no range is shown for that tier.
  TierRanges ranges;  // of tiers 1 to 3
};

constexpr TierRanges kWide{"5% - 15%", "15% - 25%", "25% - 30%"};
constexpr TierRanges kUsual{"5% - 10%", "10% - 20%", "20% - 25%"};

constexpr ModWording kMods[] = {
    {"aoe", &TextKeys::area, 100, "%", kWide},
    {"range", &TextKeys::range, 100, "%", kWide},
    {"castSpeed", &TextKeys::castspeed, 100, "%", kWide},
    {"cooldown", &TextKeys::cdReduction, 100, "%", {"2% - 5%", "5% - 10%", "10% - 15%"}},
    {"duration", &TextKeys::allDurations, 100, "%", kUsual},
    {"power", &TextKeys::power, 100, "%", kUsual},
    {"delay", &TextKeys::activatesFaster, 100, "%", kUsual},
    {"slowAmount", &TextKeys::slow, 100, "%", kUsual},
    {"projSpeed", &TextKeys::boostOfSpeed, 100, "%", {"10% - 20%", "20% - 30%", "30% - 40%"}},
    {"kbTime", &TextKeys::knockback, 1, "''", {"0.1 - 0.2", "0.2 - 0.3", "0.3 - 0.6"}},
    {"stun", &TextKeys::stun, 0.1f, "''", {nullptr, "0.1 - 0.2", "0.2 - 0.3"}},
    {"lifesteal", &TextKeys::lifesteal, 100, "%", {nullptr, "1% - 5%", "5% - 10%"}},
    {"pierce", &TextKeys::piercing, 1, "", {"1 - 2", "1 - 2", "1 - 2"}},
    {"instances", &TextKeys::instances, 1, "", {}},
};

const ModWording* WordingOf(std::string_view type) {
  return FindIf(kMods, [&](const ModWording& wording) { return wording.type == type; });
}

std::string Effect(const ModWording& wording, float amount, const std::string& label) {
  return Fill("+{0}{1} {2}", amount * wording.factor, wording.unit, label);
}

// Counts characters, not bytes, and decodes before cutting so that no letter is split. The full
// stop is part of the limit: 12 characters cut to 10 become 9 and a stop.
std::string MaxCharacters(std::string text, int max) {
  if (max == -1 || CharacterCount(text) <= max) return text;
  return EncodeUtf8(DecodeUtf8(text).substr(0, max - 1)) + ".";
}

// Heal is asked first, so a skill of both types is worded as a heal.
const std::string& PowerLabel(const SkillRules& skill, const Texts& texts) {
  return skill.HasType("heal")   ? texts.heal
         : skill.HasType("buff") ? texts.buffValues
                                 : texts.damage;
}

const char* TierRange(const ModWording& wording, int tier, const SkillRules& skill) {
  // Tiers count from 1 and the array from 0. A tier outside 1 to 3 leaves here, before the array
  // is read and before the two skills with ranges of their own.
  if (!IsIndexOf(wording.ranges, tier - 1)) return nullptr;
  if (wording.type == "instances" && skill.skillName == "Blizzard") return "2 - 4";
  if (wording.type == "instances" && skill.skillName == "Hellfire") return "3 - 5";
  return wording.ranges[tier - 1];
}

}  // namespace

std::string OutputItemMod(std::string_view modType, float amount, const Texts& texts) {
  const ModWording* wording = WordingOf(modType);
  if (!wording) return {};
  // An amount of 1 takes the singular word, and 2 takes the plural of the table.
  const bool single = modType == "instances" && amount <= 1;
  return Effect(*wording, amount, single ? texts.instance : texts.*wording->label);
}

std::string GetModDetails(const ModData& mod, const SkillRules& skill, const Texts& texts, int size,
                          std::string_view color, int maxChara) {
  if (mod.chosen == "special") return MaxCharacters(texts.special, maxChara);
  const ModWording* wording = WordingOf(mod.chosen);
  if (!wording) return {};
  const std::string& label =
      mod.chosen == "power" ? PowerLabel(skill, texts) : texts.*wording->label;
  // The cut comes before the range is added, so it can neither shorten the range nor break its
  // tags.
  std::string text = MaxCharacters(Effect(*wording, mod.amount, label), maxChara);
  if (const char* range = TierRange(*wording, mod.tier, skill)) {
    text += Fill("\n<size={0}%><color={1}>({2})</color></size>", size, color, range);
  }
  return text;
}

}  // namespace tharn
