/*
 * Checks which language is chosen and how its text file is laid over the English one. The fixture
 * puts the real English file in a scratch folder, LoadFrench writes a French file beside it and
 * loads both, and a log listener counts the warnings. Several expectations quote English wording
 * and list lengths, so editing the English file can break them.
 */
#include "game/localisation/text_file.h"

#include <gtest/gtest.h>

#include "base/files.h"
#include "base/log.h"
#include "game/localisation/language.h"
#include "game/settings.h"
#include "support/scratch_folder.h"

namespace tharn {
namespace {

// A stored choice that is not accepted falls through to the device, and an unknown device language
// to English. Arabic is taken from the device but not from the stored choice, and a stored path
// such as "../french" is passed over.
TEST(Language, StoredChoiceThenDeviceThenEnglish) {
  const struct {
    std::string_view stored, device, chosen;
  } cases[] = {
      {"", "french", "french"},         {"german", "arabic", "german"},
      {"english", "french", "english"}, {"", "arabic", "arabic"},
      {"arabic", "english", "english"}, {"../french", "thai", "thai"},
      {"", "dutch", "english"},         {"", "chinesesimplified", "english"},
  };
  for (const auto& [stored, device, chosen] : cases) {
    EXPECT_EQ(ChooseLanguage(stored, device), chosen) << stored << " on a device in " << device;
  }
}

// A folder with the real English file, and a French one that each test writes.
class TextFiles : public testing::Test {
 protected:
  TextFiles() { std::filesystem::copy(TextsDirectory() / "english.json", folder_.path); }
  TextKeys LoadFrench() { return LoadTexts("french", settings_, folder_.path); }
  TextKeys LoadFrench(std::string_view content) {
    WriteFileAtomically(folder_.path / "french.json", content);
    return LoadFrench();
  }

  const ScratchFolder folder_;
  GameSettings settings_;
  int warnings_ = 0;
  // Declared after warnings_, so it is destroyed first and cannot count into a member that is
  // gone.
  Log::Listener listener_{
      [this](Log::Level level, std::string_view) { warnings_ += level == Log::Level::Warning; }};
};

TEST_F(TextFiles, EnglishShowsThroughWhereALanguageHasNoText) {
  const TextKeys texts = LoadFrench(R"({"health": "Santé", "delete": "Supprimer",
      "statGainDialog": ["Un", "Deux"], "shopTitle": {"Egg": "Œuf"}})");
  EXPECT_EQ(texts.health, "Santé");
  EXPECT_EQ(texts.delete_, "Supprimer");
  EXPECT_EQ(texts.power, "Power");
  // A list replaces the English one whole and is not topped up with English items, whereas a
  // dictionary falls back id by id and finally to the id itself.
  EXPECT_EQ(texts.statGainDialog, (TextList{"Un", "Deux"}));
  EXPECT_EQ(texts.defeatDialog.size(), 10u);
  EXPECT_EQ(texts.shopTitle["Egg"], "Œuf");
  EXPECT_EQ(texts.shopTitle["Feed"], "Pet Meal");
  EXPECT_EQ(texts.shopTitle["Unheard Of"], "Unheard Of");
  EXPECT_EQ(warnings_, 0);
}

TEST_F(TextFiles, ComposedTextsTakeTheLanguagesOwnWordsAndTheSettings) {
  settings_.supportAddress = "help@example.org";
  settings_.chatInviteLink = "https://example.org/join";
  const TextKeys texts = LoadFrench(R"({"mastery": "Maîtrise", "betterLoots": "Butin",
      "mfWhenLooted": "{0}% [{betterLoots}] {", "gold": "{gold} d'or",
      "resetPassword": "À {supportAddress}", "resetPasswordSteam": "Sur {chatInvite}."})");
  EXPECT_EQ(texts.shopTitle["Mastery"], "+1 Maîtrise");
  EXPECT_EQ(texts.masteryDialog1,
            "You have enough gold to buy <color=green><b>+1 Maîtrise</b></color> !");
  // Only the named placeholder is replaced: {0} stays for Fill, and the unclosed brace is kept as
  // it is.
  EXPECT_EQ(texts.mfWhenLooted, "{0}% [Butin] {");
  // {gold} becomes "{gold} d'or" once and the inserted text is not searched again, which leaves
  // the second " d'or" behind it.
  EXPECT_EQ(texts.gold, "{gold} d'or d'or") << "a text that names itself must not loop";
  EXPECT_EQ(texts.resetPassword, "À help@example.org");
  EXPECT_EQ(texts.resetPasswordSteam, "Sur example.org/join.");
}

TEST_F(TextFiles, AMissingOrDamagedFileWarnsAndLeavesEnglishWhole) {
  EXPECT_EQ(LoadFrench().health, "Health");
  EXPECT_EQ(warnings_, 1);

  // One bad value rejects the whole file, so even the valid "Santé" must not show. The last case
  // is a list that is too short, although the shortened statGainDialog above is accepted.
  for (const char* damaged :
       {"", R"(["Santé"])", R"({"health": "Santé", "power": "Puiss)",
        R"({"health": "Santé", "power": ["Puissance"]})", R"({"health": "Santé", "power": null})",
        R"({"health": "Santé", "defeatDialog": []})",
        R"({"health": "Santé", "gameModesList": ["Arène"]})"}) {
    SCOPED_TRACE(damaged);
    warnings_ = 0;
    const TextKeys texts = LoadFrench(damaged);
    EXPECT_EQ(texts.health, "Health");
    EXPECT_EQ(texts.gameModesList.size(), 8u);
    EXPECT_EQ(warnings_, 1);
  }
}

}  // namespace
}  // namespace tharn
