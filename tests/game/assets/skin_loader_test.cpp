#include "game/assets/skin_loader.h"

#include <fmt/format.h>
#include <gmock/gmock.h>

#include "base/lists.h"
#include "engine/audio/sound_source.h"
#include "engine/render/atlas.h"
#include "engine/scene/world.h"
#include "game/assets/nested_anims.h"
#include "game/data/cst.h"
#include "game/data/cst_looks.h"
#include "game/data/item.h"
#include "scenes/client.h"
#include "support/test_world.h"

namespace tharn {
namespace {

class Registry : public testing::Test {
 protected:
  World world;
  World::Scope scope{world};
  SkinLoader& loader = SkinLoader::Instance();
};

TEST_F(Registry, HasAPictureForEveryNameOfTheRules) {
  for (const auto skin : SkinLoader::SkinNames()) EXPECT_TRUE(loader.Front(skin)) << skin;
  for (const auto name : Cst::CHARACTERS) EXPECT_TRUE(loader.SheetPicture(name)) << name;
  for (const auto skill : Cst::ALL_SKILLS_PLAYERS) EXPECT_TRUE(loader.SkillPicture(skill)) << skill;
  for (const auto& [name, index] : Cst::itemNamedToIndex)
    EXPECT_TRUE(loader.NamedPicture(name)) << name;
  for (const auto& [name, roll] : Cst::ABILITY_MAX_RANGE)
    EXPECT_TRUE(loader.DraftPicture(name, "ability")) << name;
  for (const auto* name :
       {"Bigger Area", "Cooldown on Teleport", "ultimate", "breaker", "extra_slot"}) {
    EXPECT_TRUE(loader.DraftPicture(name, "special")) << name;
  }
  for (const auto* element : {"electric", "fire", "ice", "physical"}) {
    const Sprite* mastery = loader.DraftPicture(element, "typeMasteryBonus");
    const Sprite* instances = loader.DraftPicture(element, "typeInstanceBonus");
    EXPECT_TRUE(mastery && instances && mastery != instances) << element;
    EXPECT_EQ(mastery, loader.DraftPicture(fmt::format("{}Mastery", element), "special"));
    EXPECT_EQ(instances, loader.DraftPicture(fmt::format("{}Instances", element), "special"));
  }
  for (const auto* stat : {"health", "power", "range", "aoe", "moveSpeed", "castSpeed"}) {
    EXPECT_TRUE(loader.DraftPicture(stat, "stats")) << stat;
  }
}

// The lists of pictures that the screens choose from, with as many as the server's numbers reach.
TEST_F(Registry, EveryListOfPicturesIsFull) {
  for (const auto* skill : {"Spiral", "Sting", "Dark Matter", "Blink", "Poison Cloud", "Blizzard2"}) {
    EXPECT_TRUE(loader.SkillPicture(skill)) << skill;
  }
  for (const auto* special : {"ultimate", "breaker", "extra_slot"}) {
    EXPECT_TRUE(loader.DraftPicture(special, "special")) << special;
  }
  for (const auto* kind : {"gold", "health", "item", "mastery", "skill", "slot", "special"}) {
    EXPECT_TRUE(loader.RewardPicture(kind)) << kind;
  }
  const auto count = [](std::string_view list) {
    return Atlases().SpritesStartingWith(fmt::format("{}/", list)).size();
  };
  for (const auto* slot : {"weapon", "chest", "helm", "gloves", "boots", "pants", "necklace"}) {
    EXPECT_GE(count(fmt::format("item/{}", slot)), 6u) << slot;
    EXPECT_EQ(count(fmt::format("set/{}", slot)), 10u) << slot;
  }
  EXPECT_EQ(count("set/relic"), 10u);
}

TEST_F(Registry, UnknownNamesGiveNothing) {
  EXPECT_FALSE(loader.Front("Nobody"));
  EXPECT_FALSE(loader.SheetPicture("Minos"));
  EXPECT_FALSE(loader.SkillPicture(""));
  EXPECT_FALSE(loader.DraftPicture("poison", "typeMasteryBonus"));
  EXPECT_FALSE(loader.Skin("Nobody"));
  EXPECT_FALSE(loader.Clip("default"));
  EXPECT_FALSE(loader.ItemLootAnim(9));
}

TEST_F(Registry, PicksAnItemsPictureOrItsFallback) {
  const struct {
    const char *slot, *icon, *set, *name;
    int power;
    bool special;
    const char* picture;
  } cases[] = {
      {"helm", "7", "", "", 20, false, "item/helm/7"},
      {"helm", "8", "", "", 20, false, "item/helm/1"},
      {"weapon", "old", "", "", 5, false, "item/weapon/1"},
      {"boots", "-2", "", "", 20, false, "item/boots/1"},
      {"pants", "10", "Minos", "", 200, false, "set/pants/0"},
      {"weapon", "9", "Luci", "Avada", 799, false, "set/weapon/9"},
      {"weapon", "9", "Luci", "", 800, false, "set/relic/9"},
      {"chest", "9", "Luci", "", 800, false, "set/chest/9"},
      {"helm", "3", "", "Shako", 100, false, "named/Shako"},
      {"Feed", "", "", "", 0, true, "named/Feed"},
      {"helm", "3", "", "Unheard Of", 100, false, ""},
      {"shield", "0", "", "", 20, false, ""},
  };
  for (const auto& c : cases) {
    Item item;
    item.slot = c.slot;
    item.icon = c.icon;
    item.set_name = c.set;
    item.name = c.name;
    item.gear_power = c.power;
    item.special = c.special;
    const Sprite* picture = loader.ItemPicture(item);
    EXPECT_EQ(picture ? picture->name : "", c.picture) << c.slot << " " << c.icon;
  }
}

TEST_F(Registry, EveryFigureHasTheStatesThatUnitsAskFor) {
  const auto expectFrames = [&](std::string_view skin, const std::string& state) {
    const auto& states = loader.Skin(skin)->states;
    EXPECT_TRUE(states.contains(state) && !states.at(state).clip.frames.empty())
        << skin << " " << state;
  };
  for (const auto skin : SkinLoader::SkinNames()) {
    expectFrames(skin, loader.Skin(skin)->initial);
    if (skin.starts_with("Aura")) continue;
    expectFrames(skin, "death");
    if (Cst::DEMONS_NUM_MOD.Contains(skin)) {
      for (const auto* state : {"moveE", "attack", "hit", "cast"}) expectFrames(skin, state);
      continue;
    }
    std::vector<std::string> names{"idle", "move", "attack", "hit", "cast"};
    if (Contains(Cst::SKINS_WITH_JUMP, skin)) names.emplace_back("jump");
    if (Contains(Cst::SKINS_WITH_JUMP_ATTACK, skin)) names.emplace_back("jump_attack");
    for (const std::string& name : names) {
      for (const auto facing : Cst::CARDINALS) expectFrames(skin, name + std::string(facing));
    }
  }
}

TEST_F(Registry, ASkillWithoutAnEffectOfItsOwnTakesTheGenericOne) {
  world.AddTemplate({"Skill_Bolt", [](Object&) {}});
  world.AddTemplate({std::string(SkinLoader::kTravelingSkill), [](Object&) {}});
  EXPECT_EQ(loader.SkillPrefab("Bolt").name, "Skill_Bolt");
  EXPECT_EQ(loader.SkillPrefab("Meteor").name, SkinLoader::kTravelingSkill);
}

TEST_F(Registry, WarmsUpWhatTemplatesThereAreOnceAndInSilence) {
  world.AddTemplate({"Skill_Bolt", [](Object& root) {
                       Object& part = root.AddChild("Part");
                       part.SetActive(false);
                       part.Add<SoundSource>();
                       root.Add<NestedAnims>().list = {&part};
                     }});
  Object& activeSkills = world.NewObject("Active skills");

  loader.LoadPrefabsOnceInGame(activeSkills);
  loader.LoadPrefabsOnceInGame(activeSkills);

  ASSERT_EQ(activeSkills.Children().size(), 1u);
  EXPECT_EQ(activeSkills.Children()[0]->Position(), (Vec3{999, 999, 0}));
  EXPECT_TRUE(FindInScene<SoundSource>()->mute);
  for (int frame = 0; frame < 32; ++frame) world.Step(0.1f);
  EXPECT_TRUE(activeSkills.Children().empty());
}

// The rules and the registry name these; without them an effect silently shows nothing. Nothing
// in the game shows the two that it leaves out.
TEST(ClientRegistry, HasEveryTemplateAndAnimationThatTheGameShows) {
  TestWorld world;
  const World::Scope scope(world);
  FurnishClient(world);
  const SkinLoader& loader = SkinLoader::Instance();
  const auto shown = [](std::string_view name) {
    return !Contains(Cst::Names("Flurry", "Fire Nova"), name);
  };

  std::vector<std::string_view> templates{"Fireworks", SkinLoader::kTravelingSkill,
                                          SkinLoader::kPlayerRank, SkinLoader::kShowPlayer};
  templates.insert(templates.end(), Cst::ALL_3D_PREFABS.begin(), Cst::ALL_3D_PREFABS.end());
  templates.insert(templates.end(), Cst::ALL_3D_MUZZLES_AND_HITS.begin(),
                   Cst::ALL_3D_MUZZLES_AND_HITS.end());
  for (const std::string_view name : templates) {
    if (shown(name)) EXPECT_TRUE(loader.HasPrefab(name)) << name;
  }
  for (const std::string_view name : Cst::ALL_2D_ANIM) {
    if (shown(name)) EXPECT_TRUE(loader.skillAnimators.Get(name, nullptr)) << name;
  }
  EXPECT_TRUE(loader.buffAnimator);
}

}  // namespace
}  // namespace tharn
