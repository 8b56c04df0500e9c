// Turns the English identifiers of abilities, items, skills and ratings into texts to show.
#include <algorithm>
#include <cstdint>
#include <span>

#include "base/lists.h"
#include "base/log.h"
#include "base/strings.h"
#include "game/data/cst.h"
#include "game/data/cst_looks.h"
#include "game/data/tools.h"
#include "game/localisation/texts.h"

namespace tharn {
namespace {

using Key = std::string TextKeys::*;

// Pairs an identifier with a pointer to a member of TextKeys. The tables hold no translated text
// themselves, so one constant table serves every language and a lookup reads whatever is loaded at
// that moment.
struct Wording {
  std::string_view id;
  Key key;
};

// Identifiers are compared exactly, capitals and apostrophes included. An item missing here is
// shown under its English identifier, without a log entry.
constexpr Wording kUniqueItems[] = {
    {"Windwhisper Bolts", &TextKeys::windwhisperBolts},
    {"Gravity's Favor", &TextKeys::gravitysFavor},
    {"Arcane Foresight", &TextKeys::arcaneForesight},
    {"Tidalpush Talisman", &TextKeys::tidalpushTalisman},
    {"Eternal Hourglass", &TextKeys::eternalHourglass},
    {"Tear of the World-Tree", &TextKeys::tearOfTheWorldTree},
    {"Curseweaver's Grimoire", &TextKeys::curseweaversGrimoire},
    {"Voidgaze Mask", &TextKeys::voidgazeMask},
    {"Sharpstar Handle", &TextKeys::sharpstarHandle},
    {"Rubyred Heart", &TextKeys::rubyredHeart},
    {"Prismatic Talisman", &TextKeys::prismaticTalisman},
    {"Sabertooth Pendant", &TextKeys::sabertoothPendant},
    {"Shako", &TextKeys::shako},
    {"Frostburn", &TextKeys::frostburn},
    {"Ethereal Weave", &TextKeys::etherealWeave},
    {"Stones of Jordan", &TextKeys::stonesOfJordan},
    {"Sacred Armor", &TextKeys::sacredArmor},
    {"War Travelers", &TextKeys::warTravelers},
};

// Slots are written in lower case, unlike the skills below: "shield" here and "Shield" there are
// different identifiers that lead to the same key, so one translation has to suit both.
constexpr Wording kItemSlots[] = {
    {"helm", &TextKeys::helm},   {"chest", &TextKeys::chest},       {"gloves", &TextKeys::gloves},
    {"boots", &TextKeys::boots}, {"weapon", &TextKeys::weapon},     {"shield", &TextKeys::shield},
    {"pants", &TextKeys::pants}, {"necklace", &TextKeys::necklace},
};

constexpr Wording kSkills[] = {
    {"Teleport", &TextKeys::teleport},
    {"Dodge", &TextKeys::dodge},
    {"Meteor", &TextKeys::meteor},
    {"Fireball", &TextKeys::fireball},
    {"Fire Trap", &TextKeys::fireTrap},
    {"Detonate", &TextKeys::detonate},
    {"Vortex", &TextKeys::vortex},
    {"Surge", &TextKeys::surge},
    {"Bolt", &TextKeys::bolt},
    {"Lightning Wall", &TextKeys::lightningWall},
    {"Implode", &TextKeys::implode},
    {"Static Field", &TextKeys::staticField},
    {"Frost Nova", &TextKeys::frostNova},
    {"Blizzard", &TextKeys::blizzard},
    {"Hellfire", &TextKeys::hellfire},
    {"Ice Pike", &TextKeys::icePike},
    {"Arctic Mist", &TextKeys::arcticMist},
    {"Heal", &TextKeys::heal},
    {"Cleave", &TextKeys::cleave},
    {"Crush", &TextKeys::crush},
    {"Slash", &TextKeys::slash},
    {"Bloody Bite", &TextKeys::bloodyBite},
    {"Kick", &TextKeys::kick},
    {"Charge", &TextKeys::charge},
    {"Jump Attack", &TextKeys::jumpAttack},
    {"Grapple", &TextKeys::grapple},
    {"Shield", &TextKeys::shield},
    {"Wildfire Rush", &TextKeys::wildfireRush},
    {"Smoke", &TextKeys::smoke},
    {"Electric Shield", &TextKeys::electricShield},
    {"Sting", &TextKeys::sting},
    {"Poison Cloud", &TextKeys::poisonCloud},
    {"Spiral", &TextKeys::spiral},
    {"Dark Matter", &TextKeys::darkMatter},
};

// "heal" shares its key with the skill "Heal", so changing that text changes both the type and the
// skill.
constexpr Wording kSkillTypes[] = {
    {"heal", &TextKeys::heal},         {"ice", &TextKeys::ice},
    {"fire", &TextKeys::fire},         {"electric", &TextKeys::electric},
    {"cut", &TextKeys::cut},           {"force", &TextKeys::force},
    {"buff", &TextKeys::buff},         {"debuff", &TextKeys::debuff},
    {"movement", &TextKeys::movement}, {"projectile", &TextKeys::projectile},
    {"drop", &TextKeys::drop},         {"physical", &TextKeys::physical},
    {"magic", &TextKeys::magic},       {"hybrid", &TextKeys::hybrid},
};

// The position is the rarity number: 0 is uncommon, 1 rare, 2 epic and 3 legendary. Reordering the
// entries renames existing items.
constexpr Key kRarities[] = {&TextKeys::uncommon, &TextKeys::rare, &TextKeys::epic,
                             &TextKeys::legendary};
constexpr int kNoRarity = -1;
constexpr int kFailedRating = -1;

// Gives a pointer into `texts`, not a copy, or null when no entry has the id. The string behind it
// is overwritten when the language changes, so callers copy or use it at once.
const std::string* Find(const TextKeys& texts, std::span<const Wording> table,
                        std::string_view id) {
  const auto found = std::ranges::find(table, id, &Wording::id);
  return found == table.end() ? nullptr : &(texts.*found->key);
}

// The silent fallback for items. An empty id is in none of the tables and therefore comes back as
// an empty string.
std::string WordOrId(const TextKeys& texts, std::span<const Wording> table, std::string_view id) {
  const std::string* word = Find(texts, table, id);
  return word ? *word : std::string(id);
}

// Holds the key of the word rather than the word, so MedalFor needs no catalogue and RatingToMedal
// can take the colour without reading any text.
struct Medal {
  Key word;
  std::string color;
};

// Tries the thresholds from the highest down and takes the first that the score reaches, so their
// order matters. A rating of 65 with a mod of 10 scores 75: it misses 80, passes 70 and earns
// epic.
Medal MedalFor(int rating, int mod) {
  // Tested on the bare rating before `mod` is added. A rating of -1 with a mod of 50 is still a
  // failure, while a rating of 0 with a mod of -1 also sums to -1 but is merely unimpressive.
  if (rating == kFailedRating) return {&TextKeys::failedThisTharn, "grey"};
  // Widened before the addition, as the sum of two large ints could overflow an int.
  const int64_t score = int64_t{rating} + mod;
  if (score >= 100) return {&TextKeys::astrine, Cst::MASTERY_COLOR[6]};
  if (score >= 90) return {&TextKeys::heroic, Cst::MASTERY_COLOR[6]};
  if (score >= 80) return {&TextKeys::legendary, Cst::MASTERY_COLOR[6]};
  if (score >= 70) return {&TextKeys::epic, Cst::MASTERY_COLOR[2]};
  if (score >= 50) return {&TextKeys::rare, "#84F38D"};
  if (score >= 30) return {&TextKeys::uncommon, "white"};
  if (score >= 10) return {&TextKeys::successful, "grey"};
  return {&TextKeys::unimpressive, "grey"};
}

}  // namespace

std::string Texts::AbilityName(std::string_view ability) const { return abilityNames.Get(ability); }

std::string Texts::Ability(std::string_view ability, std::string_view placeholder) const {
  // An unknown ability is logged together with the language and the placeholder, and yields an
  // empty text instead of its identifier.
  if (const std::string* sentence = abilitySentences.Find(ability))
    return Fill(*sentence, placeholder);
  Log::Info("Ability or language not found {} {} {}", ability, language, placeholder);
  return {};
}

std::string Texts::itemsFlavor(std::string_view uniqueName) const {
  return itemFlavors.Get(uniqueName);
}

// Works down from the most specific name and returns at the first that applies, so a unique item
// ignores its slot, set and rarity altogether.
std::string Texts::itemsTitle(int rarity, std::string_view slot, std::string_view setName,
                              std::string_view uniqueName) const {
  if (!uniqueName.empty()) return WordOrId(*this, kUniqueItems, uniqueName);

  // An unknown slot stands in the title as its own identifier. An empty one gives an empty word,
  // which is why the set branch below tests `slot` first.
  const std::string slotWord = WordOrId(*this, kItemSlots, slot);
  if (!setName.empty()) {
    if (!slot.empty()) return fmt::format("{} {} {}", slotWord, of, setName);
    // Languages in this list put the set's name before the word for "set". The others start with
    // that word, so it is capitalised there.
    return Contains(Cst::LANGUAGES_REVERSE_ADJECTIV, language)
               ? fmt::format("{} {}", setName, set)
               : fmt::format("{} {}", Tools::Ucfirst(set), setName);
  }

  if (rarity == kNoRarity) return slotWord;
  // Has to precede the indexing below. The value -1 has already returned the bare slot word, so
  // what is caught here is a number such as 4 or -2, which gives an empty title.
  if (!IsIndexOf(kRarities, rarity)) {
    Log::Info("Rarity or language not found");
    return {};
  }
  const std::string& rarityWord = this->*kRarities[rarity];
  // English puts the rarity first and every other language puts it last. Rarity 2 with "helm"
  // gives the epic word and then the helm word in English, and the reverse elsewhere.
  return language == kEnglish ? rarityWord + " " + slotWord : slotWord + " " + rarityWord;
}

// Differs from WordOrId in that an unknown skill is logged before its identifier is returned.
std::string Texts::skillTitle(std::string_view title) const {
  if (const std::string* word = Find(*this, kSkills, title)) return *word;
  Log::Info("Skill {} not found", title);
  return std::string(title);
}

// The character tiles also word a skin's affinity through this, so affinities need entries in
// kSkillTypes as well.
std::string Texts::skillType(std::string_view type) const {
  if (const std::string* word = Find(*this, kSkillTypes, type)) return *word;
  Log::Info("Skill type {} not found", type);
  return std::string(type);
}

std::string Texts::RatingToMedal(int rating, bool colors, bool justColors, int mod) const {
  const Medal medal = MedalFor(rating, mod);
  // Tested before `colors`, which is true by default, so asking for the colour alone wins when
  // both are set.
  if (justColors) return medal.color;
  const std::string& word = this->*medal.word;
  if (!colors) return word;
  // A rating of 55 without a mod, for example, puts the rare word in a tag with #84F38D.
  const std::string tagged = fmt::format("<color={}>{}</color>", medal.color, word);
  // The word of a failed run is wrapped in its grey twice over.
  return rating == kFailedRating ? fmt::format("<color={}>{}</color>", medal.color, tagged)
                                 : tagged;
}

}  // namespace tharn
