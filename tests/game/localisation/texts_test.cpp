/*
 * Checks how Texts picks its language when a World first uses it, and how ChangeLanguage stores
 * the choice, reloads the texts and calls the writers registered through Follow. Texts::Instance()
 * depends on the World in scope, so each test opens a Scope before using it.
 */
#include "game/localisation/texts.h"

#include <gtest/gtest.h>

#include "engine/platform/device.h"
#include "engine/platform/preferences.h"
#include "engine/scene/world.h"
#include "game/localisation/text_file.h"
#include "game/settings.h"

namespace tharn {
namespace {

TEST(Texts, EachWorldStartsInItsOwnLanguageAndReportsItsDevices) {
  World chosen;
  // Device and preferences are filled in before the first use of Texts, which reads them when it
  // starts.
  chosen.Use<Device>().language = "Arabic";
  chosen.Use<Preferences>().SetString("language", "german");
  World unspoken;
  unspoken.Use<Device>().language = LanguageOfLocale("zh_CN.UTF-8");

  const World::Scope scope(chosen);
  EXPECT_EQ(Texts::Instance().language, "german");
  EXPECT_EQ(Texts::Instance().wantedLanguage, "arabic");
  EXPECT_EQ(Texts::Instance().health, LoadTexts("german", GameSettings{}).health);
  EXPECT_EQ(unspoken.Use<Texts>().language, "english");
  EXPECT_EQ(unspoken.Use<Texts>().wantedLanguage, "chinesesimplified");
}

TEST(Texts, AChangeOfLanguageIsStoredAndRewritesLiveLabels) {
  World world;
  const World::Scope scope(world);
  Texts& texts = Texts::Instance();
  Object& label = world.NewObject("Label");
  std::vector<std::string> written;
  texts.Follow(Ref<Object>(&label), [&](const Texts& t) { written.push_back(t.language); });

  texts.ChangeLanguage("english");
  EXPECT_EQ(Use<Preferences>().GetString("language"), "english");

  // The planted value proves that a change reloads the texts and doesn't merely record the name.
  texts.health = "stale";
  texts.ChangeLanguage("french");
  EXPECT_EQ(Use<Preferences>().GetString("language"), "french");
  EXPECT_EQ(texts.health, LoadTexts("french", GameSettings{}).health);

  label.Destroy();
  // The step lets the destruction take effect. The change after it must reload the texts without
  // calling the dead label's writer, so written stays at two entries.
  world.Step(0.02f);
  texts.ChangeLanguage("english");
  EXPECT_EQ(texts.health, "Health");
  EXPECT_EQ(written, (std::vector<std::string>{"english", "french"}));
}

}  // namespace
}  // namespace tharn
