/*
 * Builds the lines of text on a skill's card and works out what a level changes about them. One
 * short-lived writer goes through the rules of the skill and appends to a shared list in the order
 * in which the card is read, then strikes out words that the card already shows as figures. The
 * comparison runs the same builder twice on a copy of the skill, first one mastery lower and then
 * back at the start. Lines and figures are compared as text, so a change that the text does not
 * show is not reported.
 */
#include "game/skills/skill_description.h"

#include "base/lists.h"
#include "base/maths.h"
#include "base/strings.h"
#include "game/data/tools.h"
#include "game/localisation/text_keys.h"

namespace tharn {
namespace {

// There is no default, and the end is declared unreachable, so a new perk needs its own case here
// or the behaviour is undefined. The result refers into texts and lives no longer than that.
const std::string& PerkText(SkillPerk perk, const TextKeys& texts) {
  // clang-format off
  switch (perk) {
    case SkillPerk::ActivatesFaster:         return texts.activatesFaster;
    case SkillPerk::AttractsEnemiesToCenter: return texts.attractsEnemiesToCenter;
    case SkillPerk::BackToYou:               return texts.backToYou;
    case SkillPerk::BiggerArea:              return texts.biggerArea;
    case SkillPerk::BiggerRange:             return texts.biggerRange;
    case SkillPerk::BoostOfSpeed:            return texts.boostOfSpeed;
    case SkillPerk::CatchesEnemies:          return texts.catchesEnemies;
    case SkillPerk::ExplodesAtTheEnd:        return texts.explodesAtTheEnd;
    case SkillPerk::Invisibility:            return texts.invisibility;
    case SkillPerk::JumpBehindTarget:        return texts.jumpBehindTarget;
    case SkillPerk::JumpsAway:               return texts.jumpsAway;
    case SkillPerk::MoveFaster:              return texts.moveFaster;
    case SkillPerk::MultiHit:                return texts.multiHit;
    case SkillPerk::TravelsFaster:           return texts.travelsFaster;
  }
  // clang-format on
  __builtin_unreachable();
}

// Holds references to its three arguments, so it must not outlive the call that made it. Write can
// be called on a temporary only, because it moves the lines out.
class CardWriter {
 public:
  CardWriter(const SkillRules& skill, const TextKeys& texts, const CardStyle& style)
      : skill_(skill),
        texts_(texts),
        style_(style),
        withDetails_(!style.completelyHideDetails || style.showsMod || style.detailed),
        decimalsBelow_(style.detailed ? 10 : 2) {}

  std::vector<std::string> Write() && {
    // Each perk brings its own format, which gets the perk's text as {0} and the word for power as
    // {1}.
    for (const auto& [perk, format] : skill_.perks)
      Line(format, PerkText(perk, texts_), texts_.power);
    WriteBuff();
    WriteManner();
    WritePierce();
    WriteInstant();
    WriteHitEffects();
    // Runs after the perks and the instant line, which it may remove, and before the controls,
    // which it therefore never touches.
    if (!IsPlainOffer()) DropWhatTheNumbersShow();
    if (withDetails_)
      WriteControls(texts_.imune, skill_.imuneKB, skill_.imuneStun, skill_.imuneSlow);
    WriteControls(texts_.breaks, skill_.breaksKB, skill_.breaksStun, skill_.breaksSlow);
    return std::move(lines_);
  }

 private:
  void Line(std::string_view format, const auto&... values) {
    lines_.push_back(Fill(format, values...));
  }
  void Labelled(const std::string& label, const std::string& value) {
    Line("<b>{0}</b> {1}", label, value);
  }
  std::string Seconds(float seconds) const {
    return Tools::SecondsToMinutes(seconds, decimalsBelow_);
  }
  // A card that offers a skill for choice with none of the other styles set. It alone keeps the
  // words for range, area and instant cast.
  bool IsPlainOffer() const {
    return style_.isSkillChoice && !style_.showsMod && !style_.detailed &&
           !style_.completelyHideDetails;
  }

  void WriteBuff() {
    const std::string amount = Tools::NiceNumberString(skill_.buffAmount, decimalsBelow_);
    if (skill_.skillName == "Shield") Labelled(texts_.blocks, amount + " " + texts_.physicalDamage);
    if (skill_.skillName == "Electric Shield")
      Labelled(texts_.blocks, amount + " " + texts_.magicDamage);
    if (skill_.skillName == "Wildfire Rush") {
      Labelled(texts_.movespeed, "+" + amount + "%");
      // The buff speeds up movement at any mastery, casting only from the second on.
      if (skill_.mastery >= 2) Labelled(texts_.castspeed, "+" + amount + "%");
    }
  }

  void WriteManner() {
    // Buffs are left out because their duration and surroundings say nothing about a hit.
    const bool describesEffect = withDetails_ && !skill_.HasType("buff");
    if (withDetails_ && !skill_.CanAutocast() && skill_.skillName != "Teleport") {
      Line("<b><color=grey>{0}</b></color>", texts_.noAutocast);
    }
    if (describesEffect && skill_.HasType("duration"))
      Labelled(texts_.lasts, Seconds(skill_.duration));
    if (skill_.multiHitResetTime > 0) Labelled(texts_.hitsEvery, Seconds(skill_.multiHitResetTime));
    if (describesEffect && skill_.HasType("360")) lines_.push_back(texts_.hitsEverythingAround);
    // Stored as a fraction: 0.25 is shown as 25%.
    if (skill_.selfInflictedDamagePercent > 0) {
      Line("{0} {1}%", texts_.damagesYourselfAt, skill_.selfInflictedDamagePercent * 100);
    }
    if (skill_.bonusFromMovedDistance > 0) {
      // Matches WithMomentum, which adds the bonus once every 20 units, or 5 per cent for each. A
      // bonus of 2 reads +10%.
      Line("+{0}% {1} {2}", skill_.bonusFromMovedDistance * 5, texts_.damage,
           texts_.perMeterTraveled);
    }
  }

  void WritePierce() {
    const int pierce = skill_.finalMaxPierce;
    const bool unlimited = pierce == SkillRules::kUnlimitedPierce;
    if (skill_.HasType("projectile")) {
      // A projectile that does not end on contact goes through everything, just like one with
      // unlimited pierce. The plain word says it all, so the count and the small enemies are
      // skipped.
      if (unlimited || skill_.travelingEnd != "contact") return Line("<b>{0}</b>", texts_.piercing);
      if (skill_.canPierceDemons) Labelled(texts_.piercing, texts_.smallEnemies);
      if (pierce >= 1) Labelled(texts_.piercing, ToText(pierce));
    } else if (skill_.HasType("trap") && skill_.canMultiHitSameTarget &&
               (unlimited || pierce >= 1)) {
      // The first hit is not part of pierce, so a pierce of 2 reads as 3 times. The sum is made in
      // 64 bits so that the largest int cannot overflow.
      Line("<b>{0} {1} {2}</b>", texts_.canHit, unlimited ? "∞" : ToText(int64_t{pierce} + 1),
           texts_.times);
    }
  }

  void WriteInstant() {
    if (!withDetails_ || skill_.HasType("buff")) return;
    // If both are set, instinct wins and the line carries the II.
    if (skill_.instinct || skill_.instant)
      Line(skill_.instinct ? "<b>{0} II</b>" : "<b>{0}</b>", texts_.instantCast);
  }

  // Lifesteal is shown even on a card that hides details; everything after it is not.
  void WriteHitEffects() {
    if (skill_.finalLifesteal > 0)
      Line("<b>{0}</b> {1}%", texts_.lifesteal, RoundToInt(skill_.finalLifesteal * 100));
    if (!withDetails_) return;
    if (skill_.KBTime > 0) Labelled(texts_.knockback, Seconds(skill_.KBTime));
    // The stored number is in tenths: 15 is shown as 1.5 seconds, and anything below 2, a stun of
    // under 0.2 seconds, is not worth a line.
    if (skill_.stunTime >= 2) Labelled(texts_.stun, Seconds(skill_.stunTime / 10));
    if (skill_.finalSlowAmount > 0) {
      Line("<b>{0}</b> {1}% {2} {3}", texts_.slow, RoundToInt(skill_.finalSlowAmount * 100),
           texts_.during, Seconds(skill_.finalSlowDuration));
    }
    if (skill_.isJump() && skill_.skillName != "Dodge" && (style_.showsMod || style_.detailed)) {
      lines_.push_back(texts_.dodgesProjectiles);
    }
  }

  // Every card but a plain offer has figures for range, area and cast time.
  void DropWhatTheNumbersShow() {
    for (const std::string* word :
         {&texts_.biggerRange, &texts_.biggerArea, &texts_.damagesMoreOften, &texts_.instantCast}) {
      // An empty text could match every line and clear the whole card.
      if (word->empty()) continue;
      // The whole line goes if the word occurs anywhere in it, so the instant line with the II is
      // removed too.
      std::erase_if(lines_, [&](const std::string& line) { return HasText(line, *word); });
    }
  }

  // One line for all that the skill breaks, or is immune to.
  void WriteControls(const std::string& label, bool knockbacks, bool stuns, bool slows) {
    std::vector<std::string> controls;
    if (knockbacks) controls.push_back(texts_.knockbacks);
    if (stuns) controls.push_back(texts_.stuns);
    if (slows) controls.push_back(texts_.slows);
    if (!controls.empty()) Labelled(label, Join(controls, ", "));
  }

  const SkillRules& skill_;
  const TextKeys& texts_;
  const CardStyle& style_;
  // False only when details are completely hidden and neither showsMod nor detailed asks for them
  // back.
  const bool withDetails_;
  // Used for buff amounts and seconds alike, so that the figures on one card are treated the same
  // way.
  const int decimalsBelow_;
  std::vector<std::string> lines_;
};

// Both sides of the comparison come from here and so have the same names, which the lookup in
// BeforeAfterLevelup relies on.
OrderedMap<std::string, std::string> ComparedValues(const SkillRules& skill) {
  return {
      {"aoe", ToText(skill.aoe)},
      {"range", ToText(skill.range)},
      {"duration", ToText(skill.duration)},
      {"cooldown", ToText(skill.cooldown)},
      {"heal", ToText(skill.heal)},
      {"damage", ToText(skill.damage)},
      {"finalNumberOfInstances", ToText(skill.finalNumberOfInstances)},
      {"finalTimeToActivation", ToText(skill.finalTimeToActivation)},
      {"castTime", ToText(skill.castTime)},
  };
}

}  // namespace

std::vector<std::string> BuildDescription(const SkillRules& skill, const TextKeys& texts,
                                          const CardStyle& style) {
  return CardWriter(skill, texts, style).Write();
}

// The skill passed in stays as it is; all changes happen to the trial copy.
OrderedMap<std::string, ValueChange> Tools::BeforeAfterLevelup(const SkillRules& skill,
                                                               const UserData& user,
                                                               const ModData* modData,
                                                               const TextKeys& texts, bool detailed,
                                                               const SkillContext& context) {
  SkillRules trial = skill;
  const auto alter = [&](int masteryAlteration) {
    trial.SkillVariables(&user, {.masteryAlteration = masteryAlteration, .modData = modData},
                         context);
    trial.UpdateValues(&user, true, context.caster);
    return BuildDescription(trial, texts, {.isSkillChoice = true, .detailed = detailed});
  };

  // The first alteration stays with the trial, so the second brings it back to where it began.
  const std::vector<std::string> oldLines = alter(-1);
  // Must be read between the two alterations. After the second one the trial holds the new values
  // and nothing would differ.
  const auto oldValues = ComparedValues(trial);
  const std::vector<std::string> newLines = alter(+1);

  OrderedMap<std::string, ValueChange> changes;
  for (const auto& [name, value] : ComparedValues(trial)) {
    if (value != oldValues.At(name)) changes.Set(name, {oldValues.At(name), value});
  }
  // A line counts as new unless the same text was there before, so one whose figure rose is listed
  // whole, with nothing as its old value. Lines that vanish are not reported. The number in the
  // key is the place in the new card, so keys may have gaps, such as description0 and
  // description3.
  for (int i = 0; i < Count(newLines); ++i) {
    if (!Contains(oldLines, newLines[i])) changes.Set("description" + ToText(i), {"", newLines[i]});
  }
  return changes;
}

}  // namespace tharn
