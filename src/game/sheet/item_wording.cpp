/*
 * Composes the rich texts of items out of localised words, the item's rolls and the account's
 * skills and sets. ItemStatsText joins the sections, and each section returns an empty string when
 * the item has nothing for it, so the sections need no separators between them. The account
 * decides what is greyed, what turns green and how many skills a bonus reaches. ItemName and
 * SetBonuses follow the current language through the Texts they are given.
 */
#include "game/sheet/item_wording.h"

#include <algorithm>

#include "base/lists.h"
#include "base/strings.h"
#include "game/data/cst_looks.h"
#include "game/data/tools.h"
#include "game/data/user_data.h"
#include "game/localisation/texts.h"
#include "game/sheet/item_tooltip.h"
#include "game/skills/rules/skill_rules.h"

namespace tharn {
namespace {

constexpr const char* kInactive = "#9A9A9A";

const char* MaxMarker(bool reached) { return reached ? "<color=green> (max)</color>" : ""; }

// A key without a recorded best never counts as reached. With a best of 15, a roll of 15 is
// already marked.
bool Reaches(const auto& bestRolls, const std::string& key, int roll) {
  const auto* best = bestRolls.Find(key);
  return best && roll >= *best;
}

// The type "all" counts the records directly. For another type, a rules object is built and
// updated with the account's values for each equipped skill before it is asked, which makes this
// the costly part of the text; an item with both type bonuses runs it twice.
int EquippedSkillsOfType(const UserData& user, const std::string& type) {
  if (type == "all") return Count(user.equippedSkills);
  return std::ranges::count_if(user.equippedSkills, [&](const SkillData& record) {
    SkillRules skill(record.skillName);
    skill.SkillVariables(&user, {.updateValues = true});
    skill.UpdateValues(&user, false);
    return skill.HasType(type);
  });
}

std::string StatLines(const Item& item, const Texts& texts) {
  std::string text;
  if (item.health != 0) {
    text += Fill("<color=orange>+{0}</color> {1}{2}\n", item.health, texts.health,
                 MaxMarker(item.health >= Cst::ITEM_MAX_HEALTH));
  }
  // Appends straight to the text, so the order of the calls below is the order on the panel. A
  // zero roll adds no line, and a stat called without a third argument never shows the max mark.
  const auto percent = [&](int roll, const std::string& name, bool best = false) {
    if (roll == 0) return;
    text +=
        Fill("<color=green>+{0}<size=2.1>%</size></color> {1}{2}\n", roll, name, MaxMarker(best));
  };
  percent(item.moveSpeed, texts.movespeed, item.moveSpeed >= Cst::ITEM_MAX_MOVESPEED);
  percent(item.power, texts.power, item.power >= Cst::ITEM_MAX_POWER);
  percent(item.range, texts.range);
  percent(item.aoe, texts.area);
  percent(item.castSpeed, texts.castspeed);
  // The best roll lives in one of two tables: a nameless item is measured against the ability
  // "Better Loots", a named one against the entry of its own name.
  percent(item.mf, texts.betterLoots,
          item.name.empty() ? Reaches(Cst::ABILITY_MAX_RANGE, "Better Loots", item.mf)
                            : Reaches(Cst::UNIQUE_MAX_RANGE, item.name, item.mf));
  return text;
}

std::string TypeBonusLines(const Item& item, const UserData& user, const Texts& texts) {
  // Starts with a space and ends the line, so whatever stands before it decides whether the count
  // shares that line or gets its own.
  const auto reach = [&](const std::string& type) {
    return Fill(" ({0} {1})\n", EquippedSkillsOfType(user, type), texts.equipped);
  };
  const std::string toAll = texts.to2 + " " + texts.skills;
  std::string text;
  if (item.plusSkill != 0) {
    const std::string& type = item.plusSkillType;
    text += Fill("\n<color=yellow>+{0}</color> {1}\n", item.plusSkill,
                 type == "all" ? toAll : Fill(texts.toSkills, texts.skillType(type))) +
            reach(type);
  }
  if (item.skill_mastery_type_amount > 0) {
    const std::string& type = item.skill_mastery_type;
    const std::string amount = Colored("+" + ToText(item.skill_mastery_type_amount), "yellow");
    // The "all" target brings its own line break, which puts the count on the next line. With a
    // named type, the count follows on the same line.
    const std::string target =
        type == "all" ? toAll + "\n" : texts.to2 + " " + Colored(texts.skillType(type), "yellow");
    text += "\n" + Fill(texts.rareMastery, amount) + " " + target + reach(type);
  }
  return text;
}

std::string MasteryLines(const Item& item, const Texts& texts) {
  std::string text;
  for (const auto& [skill, amount] : item.Masteries()) {
    if (amount <= 0) continue;
    text += Fill("<color=yellow>+{0}</color> {1} <color=yellow>{2}</color>\n", amount, texts.to,
                 texts.skillTitle(skill));
  }
  // The blank line before the section appears only if at least one mastery was written.
  return text.empty() ? text : "\n" + text;
}

std::string ModLines(const Item& item, const UserData& user, const Texts& texts) {
  std::string text;
  for (const ModData& mod : item.Mods()) {
    if (mod.amount <= 0) continue;
    // The skill's name is yellow if the account has that skill equipped and grey if not, so a mod
    // without present effect can be told apart.
    text += Colored(texts.skillTitle(mod.skill_name),
                    HasEquipped(user, mod.skill_name) ? "yellow" : kInactive) +
            ": " +
            Colored(OutputItemMod(mod.chosen, mod.amount, texts),
                    mod.chosen == "instances" ? "green" : "white") +
            "\n";
  }
  return text.empty() ? text : "\n" + text;
}

// "Better Loots" gets no sentence here because StatLines already words it from item.mf.
std::string AbilityLine(const Item& item, const Texts& texts) {
  if (item.ability.empty() || item.ability == "Better Loots") return {};
  const auto sentence = [&](const std::string& value) {
    return "\n<b>" + texts.Ability(item.ability, Colored(value, "green")) + "</b>";
  };
  // An artifact's value follows from its level, with no stored roll: "Faster Drops" at level 3
  // gives 15. It has no best roll either, hence no max mark.
  if (item.IsArtifact()) {
    return sentence(ItemTooltip::CalculateAbilityValue(item.ability, item.level)) + "\n";
  }
  // The roll is compared with the best under the item's name and under the ability. A table that
  // lacks the key adds no mark.
  return sentence(ToText(item.ability_value)) +
         MaxMarker(Reaches(Cst::UNIQUE_MAX_RANGE, item.name, item.ability_value)) +
         MaxMarker(Reaches(Cst::ABILITY_MAX_RANGE, item.ability, item.ability_value)) + "\n";
}

std::string SetLines(const std::string& set, const UserData& user, const Texts& texts) {
  if (set.empty()) return {};
  const int worn = user.numberSetsEquipped.Get(set);
  std::string text =
      Fill("\n<color=orange>{0}</color> ( <color=green>{1}</color> / <color=orange>{2}</color> )\n",
           texts.itemsTitle(0, "", set, ""), worn, user.numberSetsOwned.Get(set));
  // The steps need 2, 4 and 6 pieces. With 4 worn, the first two bonuses are green and the third
  // is grey.
  for (int bonus = 0; bonus < 3; ++bonus) {
    const int needed = 2 * (bonus + 1);
    text +=
        Colored(Fill("[{0}/{1}] {2}", needed, Cst::FULLSET_NUMBER, SetBonuses(set, bonus, texts)),
                worn >= needed ? "green" : kInactive) +
        "\n";
  }
  return text;
}

}  // namespace

// The colour may be a name such as green or a code such as #9A9A9A; it goes into the tag as given.
std::string Colored(std::string_view text, std::string_view color) {
  return Fill("<color={0}>{1}</color>", color, text);
}

bool HasEquipped(const UserData& user, std::string_view skillName) {
  return FindIf(user.equippedSkills,
                [&](const SkillData& skill) { return skill.skillName == skillName; });
}

// The name is tested first, then the set, then the rarity, so a named piece of a set shows its own
// name in the set's orange. Without colours the text and its line breaks stay the same, and the
// caller has to shade it.
std::string ItemName(const Item& item, const Texts& texts, bool withColors) {
  const auto title = [&](const std::string& text, const char* color) {
    return withColors ? Colored(text, color) : text;
  };
  // Artifacts and set pieces end their title with a line break; unique and plain items do not.
  if (!item.name.empty()) {
    const std::string name = texts.itemsTitle(0, "", "", item.name);
    if (item.IsArtifact()) {
      // Levels up to 4 are purple, and red starts at level 5.
      return title(name + " " + Tools::Roman(item.level), item.level > 4 ? "red" : "purple") + "\n";
    }
    if (item.set_name.empty()) return title(name, "red");
    return title(name, "orange") + "\n";
  }
  if (!item.set_name.empty()) {
    return title(texts.itemsTitle(0, item.slot, item.set_name, ""), "orange") + "\n";
  }
  const int rarity = item.Rarity();
  // The palette is read two steps up: rarity 0 takes entry 2, and a rarity of -1 still lands on
  // entry 1.
  return title(texts.itemsTitle(rarity, item.slot, "", ""), Cst::MASTERY_COLOR[rarity + 2]);
}

// The order of the terms is the order of the paragraphs. Most sections open with their own line
// break, so moving one also moves the blank space around it.
std::string ItemStatsText(const Item& item, const UserData& user, const Texts& texts) {
  return StatLines(item, texts) + TypeBonusLines(item, user, texts) + MasteryLines(item, texts) +
         ModLines(item, user, texts) + AbilityLine(item, texts) +
         SetLines(item.set_name, user, texts);
}

std::string SetBonuses(std::string_view setName, int number, const Texts& t) {
  const auto more = [&](const char* amount, const std::string& what, const std::string& whom) {
    return Fill("{0} {1} {2} {3}", amount, what, t.to2, whom);
  };
  const auto mastery = [&](const std::string& whom) {
    return Fill("{0} {1} {2}", Fill(t.rareMastery, "+1"), t.to2, whom);
  };
  // Built anew on each call because the entries contain words of the given Texts; kept in a
  // static, they would stay in the language of the first call. SetLines therefore builds it three
  // times for one item.
  const OrderedMap<std::string_view, std::array<std::string, 3>> bonuses{
      {"Nimrod",
       {"-50% " + t.delay, mastery(t.drops),
        more("+1", t.instance, t.drops) + ". " + t.biggerSkin}},
      {"Vulpyro", {more("+25%", t.debuff, t.ice), mastery(t.ice), more("+1", t.instances, t.ice)}},
      {"Cerberus",
       {more("+50%", t.castspeed, t.fire), mastery(t.fire), more("+1", t.instances, t.fire)}},
      {"Medusa",
       {more("+20%", t.stun, t.electric), mastery(t.electric),
        more("+1", t.instances, t.electric)}},
      {"Laminex",
       {"+20% " + t.movespeed, mastery(t.physicalSkills), more("+20%", t.lifesteal, t.cuts)}},
      {"Minos",
       {Fill("{0} {1} 20%", t.breaker, t.readyFaster), mastery(t.force),
        Fill("+35% {0} {1} {2}", t.damage, t.when, t.lowHealth)}},
      {"Scutarius",
       {Fill("+20% {0} {1}", t.to2, t.buffValues), mastery(t.buff),
        Fill("{0}. +100% {1} {2}", t.globalBuffs, t.to2, t.buffDurations)}},
      {"Phlegyas",
       {more("+50%", t.castspeed, t.physicalSkills),
        Fill("{0} {1} {2} {3}", t.invisibility, t.on, t.each, t.teleport),
        more("+50%", t.critDamage, t.physicalSkills)}},
      {"Luci",
       {mastery(t.magicSkills), more("+50%", t.critDamage, t.magicSkills),
        more("+1", t.instance, t.magicSkills)}},
      {"Glacius",
       {mastery(t.physicalSkills), t.glaciusTouch, more("+1", t.instance, t.physicalSkills)}},
  };
  // An index outside 0 to 2 makes at() throw instead of reading past the three entries.
  return bonuses.Get(setName).at(number);
}

}  // namespace tharn
