// Holds every file in content/texts to the keys, placeholders and tags of the English one, and to
// the fonts that draw it.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "base/files.h"
#include "base/strings.h"
#include "engine/text/typesetter.h"
#include "game/localisation/language.h"
#include "game/localisation/text_file.h"
#include "game/settings.h"

namespace tharn {
namespace {

using Names = std::set<std::string>;

// Where a language may depart from the English file.
struct Liberties {
  // Keys that must be missing from the language's file, so the English text shows there. Leaving
  // them out is required: the key test expects a count of 0, so a translation added later fails
  // until its key is taken off this list.
  Names untranslated = {};
  // Keys whose <...> marks are not compared. It is looked up for single texts only, so list items
  // and dictionary entries must still carry the English tags.
  Names ownTags = {};
  Names ownLineBreaks = {};
  // Exact length expected of a list in place of the English one. Items are still compared with the
  // English item at the same index, so a length greater than the English one would leave items
  // without a counterpart.
  std::map<std::string, size_t> listLengths = {};
  // Ids that the shopTitle dictionary must have on top of the English ones. They are demanded, not
  // just tolerated, because the two sets of ids are compared for equality.
  Names extraShopTitles = {};
};

// Builds the table on each call and hands back a copy of one row. A key moved out of the English
// fallback, or a text that needs its own tags, is recorded here and nowhere else.
Liberties LibertiesOf(const std::string& language) {
  const Names weapons = {"worldTreesAegis", "swiftSting", "daggerOfEscape", "hellsTrident",
                         "soulReaver",      "starweaver", "avada"};
  Names weaponsAndPiercing = weapons;
  weaponsAndPiercing.insert("piercing");
  const Names dialogues = {"defeatDialog", "lootsDialog", "lootsFailDialog", "statGainDialog",
                           "congratsDialog"};
  const Names auras = {"Aura of Ukognos", "Aura of Light"};

  std::map<std::string, Liberties> table = {
      {"french",
       {.untranslated = weapons,
        .ownTags = {"unlockActText"},
        .listLengths = {{"statGainDialog", 3}}}},
      {"german", {.untranslated = weapons}},
      {"spanish", {.untranslated = weaponsAndPiercing, .ownTags = {"gameModes"}}},
      {"italian", {.untranslated = weapons, .ownTags = {"gameModes"}}},
      {"russian", {.untranslated = weapons}},
      {"japanese", {.untranslated = weapons, .ownLineBreaks = {"unlockActText"}}},
      {"chinese", {.extraShopTitles = auras}},
      {"korean", {.extraShopTitles = auras}},
      {"thai", {.untranslated = dialogues}},
      {"polish", {.untranslated = weapons, .ownTags = {"unlockActText"}}},
      {"turkish", {.untranslated = weapons, .ownTags = {"unlockActText"}}},
  };
  // A language without a row gets an empty Liberties from operator[], which holds it to the
  // English file in every respect.
  return table[language];
}

// Reads the raw file instead of going through LoadTexts, which fills gaps with English and would
// hide a missing key.
Json ReadTable(std::string_view language) {
  return Json::ParseCommented(
      ReadFile(TextsDirectory() / (std::string(language) + ".json")).value());
}

// The file stems serve as language names, so a new .json file in the folder is tested without
// being registered anywhere.
std::vector<std::string> LanguagesPresent() {
  std::vector<std::string> languages;
  for (const auto& file : std::filesystem::directory_iterator(TextsDirectory())) {
    if (file.path().extension() == ".json") languages.push_back(file.path().stem());
  }
  // Directory iteration has no fixed order; sorting keeps the order of the test instances the same
  // on every machine.
  std::ranges::sort(languages);
  return languages;
}

// A multiset keeps repeats, so a key found twice among the members counts as two and fails both
// the count of 1 and the comparison with the English keys.
std::multiset<std::string> KeysOf(const Json& object) {
  std::multiset<std::string> keys;
  for (const Json& member : object) keys.insert(member.key);
  return keys;
}

// Everything from an `open` to the next `close`, or to the end when it is never closed.
std::multiset<std::string> Marks(const std::string& text, char open, char close) {
  // Comparing multisets ignores order but not number: a translation may put {1} before {0}, yet
  // may not drop one or use it twice.
  std::multiset<std::string> marks;
  // The search resumes one character after the last opening, not after its closing, so "{0 {1}"
  // yields both "{0 {1}" and "{1}".
  for (size_t at = text.find(open); at != std::string::npos; at = text.find(open, at + 1)) {
    // Without a closing character, find gives npos and min falls back to the text's size. For "a
    // {b" that asks for 4 - 2 + 1 = 3 characters from index 2, and substr cuts this to "{b".
    marks.insert(text.substr(at, std::min(text.find(close, at), text.size()) - at + 1));
  }
  return marks;
}

// Gives the spaces and line breaks before the first and after the last other character: " Hi\n"
// yields " " and "\n". For a text of blanks alone both searches give npos, and npos + 1 wraps to
// 0, so both halves are the whole text.
std::pair<std::string, std::string> BlankEnds(const std::string& text) {
  return {text.substr(0, text.find_first_not_of(" \n")),
          text.substr(text.find_last_not_of(" \n") + 1)};
}

// Screens lay texts out by their lines, so a translation keeps the English number of them.
void ExpectSameForm(const Json& english, const Json& translated, bool ownTags = false,
                    bool ownLineBreaks = false) {
  SCOPED_TRACE(english.text);
  // A failed ASSERT leaves only this function, so a value of the wrong kind skips the text checks
  // while the caller goes on to the next entry.
  ASSERT_EQ(translated.kind, Json::Kind::Text);
  EXPECT_NE(translated.text, "");
  EXPECT_EQ(Marks(translated.text, '{', '}'), Marks(english.text, '{', '}'));
  EXPECT_EQ(BlankEnds(translated.text), BlankEnds(english.text));
  if (!ownTags) EXPECT_EQ(Marks(translated.text, '<', '>'), Marks(english.text, '<', '>'));
  if (!ownLineBreaks) {
    EXPECT_EQ(std::ranges::count(translated.text, '\n'), std::ranges::count(english.text, '\n'));
  }
}

// Items get no liberties of their own: ExpectSameForm runs with its defaults, so tags and line
// breaks must match. The length is asserted first because the loop indexes both lists together.
void ExpectSameList(const Json& english, const Json& translated, const Liberties& liberties) {
  const auto ownLength = liberties.listLengths.find(english.key);
  ASSERT_EQ(translated.size(),
            ownLength != liberties.listLengths.end() ? ownLength->second : english.size());
  for (size_t i = 0; i < translated.size(); ++i) ExpectSameForm(english[i], translated[i]);
}

void ExpectSameDictionary(const Json& english, const Json& translated, const Liberties& liberties) {
  std::multiset<std::string> ids = KeysOf(english);
  if (english.key == "shopTitle")
    ids.insert(liberties.extraShopTitles.begin(), liberties.extraShopTitles.end());
  EXPECT_EQ(KeysOf(translated), ids);
  // Entries are paired by id, so their order in the file is free. Extra shop titles have no
  // English entry to be compared with, and only their presence is checked above.
  for (const Json& entry : english) ExpectSameForm(entry, translated[entry.key]);
}

class LanguageFile : public testing::TestWithParam<std::string> {};

TEST_P(LanguageFile, HasEveryKeyInTheFormOfTheEnglishText) {
  const std::string& language = GetParam();
  // With no stored choice, ChooseLanguage returns the device's language only if the game has it
  // and English otherwise. A stray dutch.json would come back as "english" and stop here.
  ASSERT_EQ(ChooseLanguage("", language), language) << "not a language of the game";
  const Json english = ReadTable(kEnglish);
  const Json table = ReadTable(language);
  const Liberties liberties = LibertiesOf(language);

  TextKeys keys;
  // Each slot is a pointer into keys, and its type tells whether the file must hold a text, a list
  // or a dictionary under that name. The values are not read here, but keys must outlive slots.
  const auto slots = TextSlots(keys);
  const std::multiset<std::string> present = KeysOf(table);
  for (const std::string& key : present) EXPECT_TRUE(slots.contains(key)) << "unknown key " << key;

  for (const auto& [name, slot] : slots) {
    const std::string key(name);
    SCOPED_TRACE(key);
    EXPECT_EQ(present.count(key), liberties.untranslated.contains(key) ? 0u : 1u);
    // Either the key is rightly untranslated or the line above has already reported it; in both
    // cases there is nothing to compare.
    if (!present.contains(key)) continue;
    if (std::holds_alternative<std::string*>(slot)) {
      ExpectSameForm(english[key], table[key], liberties.ownTags.contains(key),
                     liberties.ownLineBreaks.contains(key));
    } else if (std::holds_alternative<TextList*>(slot)) {
      EXPECT_TRUE(table[key].IsArray());
      ExpectSameList(english[key], table[key], liberties);
    } else {
      EXPECT_TRUE(table[key].IsObject());
      ExpectSameDictionary(english[key], table[key], liberties);
    }
  }
}

// Loading has to resolve the named placeholders, and Fill then gets values for {0} to {3}. A brace
// that remains is a name nobody replaced, a higher number or a stray character.
TEST_P(LanguageFile, LeavesOnlyNumberedPlaceholdersOnceLoaded) {
  TextKeys texts = LoadTexts(GetParam(), GameSettings{});
  const auto expectFillable = [](const std::string& text) {
    EXPECT_EQ(Fill(text, 0, 1, 2, 3).find_first_of("{}"), std::string::npos) << text;
  };
  for (const auto& [name, slot] : TextSlots(texts)) {
    if (auto* text = std::get_if<std::string*>(&slot)) expectFillable(**text);
    if (auto* list = std::get_if<TextList*>(&slot)) std::ranges::for_each(**list, expectFillable);
    if (auto* map = std::get_if<TextMap*>(&slot)) {
      for (const auto& [id, text] : **map) expectFillable(text);
    }
  }
}

// A short skill card drops every line that contains one of four words.
TEST_P(LanguageFile, KeepsTheShortCardsFilterWordsOutOfOtherLines) {
  const TextKeys t = LoadTexts(GetParam(), GameSettings{});
  const TextList otherWords = {t.slow,
                               t.during,
                               t.knockback,
                               t.blocks,
                               t.physicalDamage,
                               t.magicDamage,
                               t.breaks,
                               t.imune,
                               t.knockbacks,
                               t.stuns,
                               t.slows,
                               t.stun,
                               t.lasts,
                               t.hitsEvery,
                               t.hitsEverythingAround,
                               t.damage,
                               t.perMeterTraveled,
                               t.piercing,
                               t.smallEnemies,
                               t.canHit,
                               t.times,
                               t.dodgesProjectiles,
                               t.damagesYourselfAt,
                               t.castspeed,
                               t.movespeed,
                               t.lifesteal,
                               t.power,
                               t.noAutocast,
                               t.multiHit,
                               t.travelsFaster,
                               t.backToYou,
                               t.invisibility,
                               t.jumpsAway,
                               t.boostOfSpeed,
                               t.jumpBehindTarget,
                               t.moveFaster,
                               t.attractsEnemiesToCenter,
                               t.activatesFaster,
                               t.explodesAtTheEnd,
                               t.catchesEnemies};
  // The texts are compared as loaded, so a word that the language leaves untranslated takes part
  // in its English form. The check runs one way: a filter word may contain another word, but not
  // occur inside one.
  for (const std::string& filter :
       {t.instantCast, t.biggerRange, t.biggerArea, t.damagesMoreOften}) {
    for (const std::string& word : otherWords) {
      EXPECT_FALSE(HasText(word, filter)) << filter << " occurs in " << word;
    }
  }
}

// A character that none of the game's fonts can draw would show as an empty box.
TEST_P(LanguageFile, HasAGlyphForEveryCharacter) {
  TextKeys texts = LoadTexts(GetParam(), GameSettings{});
  Typesetter typesetter;
  const auto expectDrawable = [&](const std::string& text) {
    for (const TextLayout::Line& line : typesetter.Lay(text, {})->lines) {
      for (const TextLayout::Glyph& glyph : line.glyphs) {
        // Index 0 is the glyph a font keeps for characters it lacks. Glyphs without a face are let
        // through, as no font was asked to draw them.
        EXPECT_TRUE(!glyph.face || glyph.index != 0) << text;
      }
    }
  };
  for (const auto& [name, slot] : TextSlots(texts)) {
    if (auto* text = std::get_if<std::string*>(&slot)) expectDrawable(**text);
    if (auto* list = std::get_if<TextList*>(&slot)) std::ranges::for_each(**list, expectDrawable);
    if (auto* map = std::get_if<TextMap*>(&slot)) {
      for (const auto& [id, text] : **map) expectDrawable(text);
    }
  }
}

// The folder is listed before any test runs, and each stem becomes part of a test name. GoogleTest
// accepts only letters, digits and underscores there, so a file name with a hyphen would stop the
// whole program.
INSTANTIATE_TEST_SUITE_P(Present, LanguageFile, testing::ValuesIn(LanguagesPresent()),
                         [](const auto& info) { return info.param; });

}  // namespace
}  // namespace tharn
