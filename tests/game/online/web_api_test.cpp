/*
 * Checks two helpers for server data: WithoutPassword, which empties password values in a text,
 * and CopyFiltered, which copies part of one UserData into another as a filter name directs. Both
 * are driven by tables of inputs and exact results.
 */
#include "game/online/web_api.h"

#include <gtest/gtest.h>

#include "game/data/user_data.h"
#include "game/online/update_filter.h"

namespace tharn {
namespace {

// The text need not be valid JSON. A value cut off before its closing quote is removed to the end,
// an unquoted one up to the comma, and one inside an escaped string up to its escaped quote.
// Everything else must come through unchanged, including a key that has no value.
TEST(WebApi, BlanksPasswordsEvenInBrokenJson) {
  const std::pair<const char*, const char*> cases[] = {
      {R"({"id":1,"password":"ab12","gold":5})", R"({"id":1,"password":"","gold":5})"},
      {R"({"password" : "ab12"})", R"({"password" : ""})"},
      {R"({"password":"ab12)", R"({"password":")"},
      {R"({"password":ab12,"id":1})", R"({"password":,"id":1})"},
      {R"([{"password":"a"},{"password":"b"}])", R"([{"password":""},{"password":""}])"},
      {R"({"echo":"{\"password\":\"ab12\"}"})", R"({"echo":"{\"password\":\"\"}"})"},
      {R"({"password":"","id":1})", R"({"password":"","id":1})"},
      {R"({"password)", R"({"password)"},
      {"Invalid Password.", "Invalid Password."},
  };
  for (const auto& [text, blanked] : cases) EXPECT_EQ(WebApi::WithoutPassword(text), blanked);
}

TEST(UpdateFilter, CopiesOnlyItsFamilyOfFields) {
  // Each field named in marks below gets a value that differs from its default, so its arrival in
  // an empty account shows that it was copied. A new field needs a value here and a mark there.
  UserData fresh;
  fresh.gold = fresh.tharn = fresh.pveRanking = fresh.skin_tokens = fresh.level = 1;
  fresh.has_unlocked_modes = true;
  fresh.skin = fresh.aura = "x";
  fresh.tharn_base_mf = 1;
  fresh.critModifierBonus = 1;
  fresh.tharnResults.resize(1);
  fresh.equippedSkills.resize(1);
  fresh.emptyMods.resize(1);
  fresh.skins.resize(1);

  const auto copied = [&](const char* filter) {
    // A fresh account for each filter, so that nothing copied by an earlier call is counted.
    UserData account;
    CopyFiltered(fresh, account, filter);
    const std::pair<bool, const char*> marks[] = {{account.gold, "gold "},
                                                  {account.tharn, "tharn "},
                                                  {account.pveRanking, "rank "},
                                                  {account.skin_tokens, "tokens "},
                                                  {account.level, "level "},
                                                  {account.has_unlocked_modes, "modes "},
                                                  {account.equippedSkills.size(), "skills "},
                                                  {account.emptyMods.size(), "mods "},
                                                  {account.skins.size(), "skins "},
                                                  {!account.skin.empty(), "skin "},
                                                  {!account.aura.empty(), "aura "},
                                                  {account.tharn_base_mf, "mf "},
                                                  {account.critModifierBonus != 0, "crit "},
                                                  {account.tharnResults.size(), "results "}};
    std::string names;
    // Names are joined in the order of marks, each with a trailing space, and the expected strings
    // must follow both.
    for (const auto& [arrived, name] : marks) names += arrived ? name : "";
    return names;
  };
  EXPECT_EQ(copied(""),
            "gold tharn rank tokens level modes skills mods skins skin aura mf crit results ");
  // "gold" names no family, and such a filter copies everything, just as an empty one does.
  EXPECT_EQ(copied("gold"), copied(""));
  EXPECT_EQ(copied("skills"), "gold skills mods crit ");
  // Without mods only the equipped skills arrive; gold and the crit bonus stay behind as well.
  EXPECT_EQ(copied("skills_no_mods"), "skills ");
  EXPECT_EQ(copied("skins"), "tokens skins skin aura ");
  EXPECT_EQ(copied("tharns"), "tharn mf results ");
  EXPECT_EQ(copied("rankings"), "rank ");
  // The worn skin and aura are included, but not the list of owned skins, nor tharn, ranking and
  // results.
  EXPECT_EQ(copied("items_and_skills"), "gold tokens level modes skills mods skin aura mf crit ");
}

}  // namespace
}  // namespace tharn
