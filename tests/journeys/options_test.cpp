// The options page, the key bindings and the mute buttons.
#include <fmt/format.h>
#include <gmock/gmock.h>

#include "engine/audio/sound_source.h"
#include "engine/platform/app_life.h"
#include "engine/platform/device.h"
#include "engine/platform/preferences.h"
#include "engine/render/camera.h"
#include "engine/render/draw_group.h"
#include "engine/text/label.h"
#include "game/assets/acheckbox.h"
#include "game/assets/sound_manager.h"
#include "game/battle_ui/choose_skill_in_game.h"
#include "game/battle_ui/menu_panel_in_game.h"
#include "game/battle_ui/ui.h"
#include "game/battle_ui/ui_skills.h"
#include "game/data/cst.h"
#include "game/localisation/texts.h"
#include "game/menu/menu_camera.h"
#include "game/menu/page_options.h"
#include "game/menu/shortcut_changer.h"
#include "game/online/button_leave_game.h"
#include "game/settings.h"
#include "game/sheet/placing.h"
#include "game/sheet/show_skill_details.h"
#include "game/sheet/skill_icon.h"
#include "game/sheet/skill_slot.h"
#include "game/skills/skill.h"
#include "game/stage/stage_manager.h"
#include "game/units/player.h"
#include "rooms/client/client.h"
#include "support/game/autopilot.h"
#include "support/game/community.h"
#include "support/game/skirmish.h"
#include "support/game/staged_fight.h"
#include "support/target.h"

namespace tharn {
namespace {

bool IsChecked(const char* row, const char* value) {
  return Target(value).In(row).Matches().at(0)->FindInParents<Acheckbox>()->IsChecked();
}

struct OptionsPage : testing::Test {
  Party party;
  Gamer& player = party.NewPlayer("Isolde");
};

TEST_F(OptionsPage, ChoicesSurviveARestart) {
  OpenPage(player, "Options").Tap("Fixed joystick").Tap(Target("Yes").In("Mute music")).Wait(0.1f);
  EXPECT_EQ(Use<Preferences>().GetString("WayToMove"), "fixedJoystick");
  EXPECT_TRUE(SoundManager::Instance().music->audioSource->mute);
  EXPECT_FALSE(IsChecked("Mute music", "No"));
  EXPECT_TRUE(IsChecked("Mute all sounds", "No"));

  player.Tap("OpenChangeRegion").WaitFor(" ping)").Tap("US west");
  player.WaitFor("[usw]").Tap("Flip Screen").Wait(0.1f);

  Gamer& again = party.Restart(player).WaitForMenu();
  EXPECT_EQ(again.Rooms().Region(), "usw");
  EXPECT_TRUE(again.Find<MenuCamera>()->isFlipped);
  OpenPage(again, "Options");
  EXPECT_TRUE(IsChecked("Mute music", "Yes"));
  again.Tap("OpenChangeRegion").WaitFor("US west (");
  EXPECT_TRUE(again.CanTap("EU"));
}

// Each login turns the interface's sounds back on; what is heard is what the options show.
TEST_F(OptionsPage, TheInterfaceIsHeardAgainAfterARestart) {
  OpenPage(player, "Options").Tap(Target("Yes").In("Mute UI")).Wait(0.1f);
  EXPECT_TRUE(SoundManager::Instance().ui->audioSource->mute);

  Gamer& again = party.Restart(player).WaitForMenu();
  OpenPage(again, "Options");
  EXPECT_TRUE(IsChecked("Mute UI", "No"));
  EXPECT_FALSE(again.world.Use<SoundManager>().ui->audioSource->mute);
}

// As on a phone, unless the game is told that it has a keyboard and a mouse.
TEST_F(OptionsPage, KeysAreReboundOnlyToFreeOnes) {
  EXPECT_FALSE(OpenPage(player, "Options").Sees("Shortcuts") || player.Sees("Full screen"));

  Use<GameSettings>().desktopControls = true;
  OpenPage(OpenPage(player, "Shop"), "Options").Tap("Shortcut 1").Tap("Shortcut 3");
  player.Press(KeyCode::E).Press(KeyCode::Q).WaitFor("Shortcut Q already used").Press(KeyCode::F);
  player.Press(KeyCode::G);
  EXPECT_EQ(ShortcutChanger::Instance()->KeyOf(1), KeyCode::Q);
  EXPECT_EQ(ShortcutChanger::Instance()->KeyOf(3), KeyCode::F);
  EXPECT_EQ(Use<Preferences>().GetInt("shortcut3"), 'f');
}

// Out of full screen the window takes nine tenths of the display, multiplied in single precision
// and rounded half to even: 1375 x 0.9f is 1237.5 as a float, 1365 x 0.9f is 1228.5.
TEST_F(OptionsPage, FullScreenLeftGivesAWindowOfNineTenthsOfTheDisplay) {
  Use<GameSettings>().desktopControls = true;
  OpenPage(player, "Options");
  Screen& screen = Use<Screen>();
  const struct {
    int displayWidth, displayHeight, width, height;
  } cases[] = {{1920, 1080, 1728, 972}, {1375, 1365, 1238, 1228}};
  for (const auto& [displayWidth, displayHeight, width, height] : cases) {
    screen.displayWidth = displayWidth;
    screen.displayHeight = displayHeight;
    screen.fullScreen = true;
    player.Tap("Full screen").Wait(0.1f);
    EXPECT_FALSE(screen.fullScreen);
    EXPECT_EQ(screen.wantedWidth, width) << displayWidth;
    EXPECT_EQ(screen.wantedHeight, height) << displayHeight;

    screen.wantedWidth = screen.wantedHeight = 0;
    player.Tap("Full screen").Wait(0.1f);
    EXPECT_TRUE(screen.fullScreen);
    EXPECT_EQ(screen.wantedWidth, 0);
  }
}

// The digits are given back together when the stored bindings come from before they had their
// slots; every other stored key stays, and a missing one takes its default.
TEST_F(OptionsPage, BindingsFromBeforeTheDigitsGetThemBack) {
  using enum KeyCode;
  using Keys = std::vector<KeyCode>;
  const struct {
    std::vector<std::pair<int, KeyCode>> stored;
    Keys expected;
  } cases[] = {
      {{}, {Mouse1, Q, W, E, R, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Space}},
      {{{0, X}, {4, T}, {5, Space}, {6, Z}, {11, Space}},
       {X, Q, W, E, T, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Space}},
      {{{5, Z}, {6, None}, {7, C}, {10, V}, {11, B}},
       {Mouse1, Q, W, E, R, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, B}},
      {{{5, Z}, {6, X}, {7, C}, {10, V}, {11, B}},
       {Mouse1, Q, W, E, R, Z, X, C, Alpha4, Alpha5, V, B}},
  };
  Gamer* gamer = &player;
  for (const auto& [stored, expected] : cases) {
    Preferences& preferences = gamer->world.Use<Preferences>();
    for (int slot = 0; slot <= Cst::ULTIMATE_SLOT; ++slot)
      preferences.Delete(fmt::format("shortcut{}", slot));
    for (const auto& [slot, key] : stored)
      preferences.SetInt(fmt::format("shortcut{}", slot), static_cast<int>(key));
    gamer = &party.Restart(*gamer);
    EXPECT_EQ(ShortcutChanger::Instance()->shortcuts, expected) << stored.size();
    EXPECT_EQ(gamer->world.Use<Preferences>().GetInt("shortcut6"), static_cast<int>(expected[6]));
  }
}

TEST_F(OptionsPage, LanguageLinksAndQuitting) {
  std::vector<std::string> opened;
  Use<Device>().browser = [&](const std::string& url) { opened.push_back(url); };
  OpenPage(player, "News").Tap("Community chat");
  OpenPage(player, "Options").Tap("OpenCommentPage").Choose("Language", "Deutsch");
  EXPECT_THAT(opened, testing::ElementsAre(Use<GameSettings>().chatInviteLink,
                                           Use<GameSettings>().storeLink));
  EXPECT_EQ(Use<Preferences>().GetString("language"), "german");
  EXPECT_FALSE(Use<AppLife>().IsQuitting());
  player.Tap("LeaveApp").Wait(0.1f);
  EXPECT_TRUE(Use<AppLife>().IsQuitting());
}

TEST_F(OptionsPage, AChosenLanguageRewritesTheMenuAtOnceAndOutlastsARestart) {
  OpenPage(player, "Options").Choose("Language", "Français");
  player.WaitFor("Amis").WaitFor("Boutique");
  party.Restart(player).WaitForMenu().WaitFor("Amis");
}

// Arabic comes only from the device and is not on the list, so no entry may look chosen.
TEST(LanguageChoice, ADeviceInArabicCanSwitchToEnglish) {
  Party party({.prepare = [](World& world) { world.Use<Device>().language = "Arabic"; }});
  Gamer& player = party.NewPlayer("Isolde");
  ASSERT_EQ(Texts::Instance().language, "arabic");
  OpenPage(player, "Options").Choose("Language", "English");
  EXPECT_EQ(Use<Preferences>().GetString("language"), "english");
  EXPECT_EQ(Texts::Instance().language, "english");
}

// Japanese and German have the longest words; the widest screen has the fewest units across.
TEST(OptionsLayout, EveryRowHoldsItsLabelAndItsChoices) {
  for (const char* language : {"Japanese", "German"}) {
    for (const Screen size : {Screen{1280, 720}, {1024, 768}, {2400, 1080}}) {
      Party party({.prepare = [&](World& world) {
        world.Use<Device>().language = language;
        world.Use<Screen>() = size;
      }});
      Gamer& player = party.NewPlayer("Isolde");
      Use<GameSettings>().desktopControls = true;
      OpenPage(player, "Options").Wait(0.1f);
      const std::string where = fmt::format("{} {}x{}", language, size.width, size.height);
      // A long label takes a second line rather than squeezing the choices beside it.
      EXPECT_THAT(BadlySetTexts(), testing::ElementsAre()) << where;
      for (const Ref<Acheckbox>& box :
           player.Find<Page_Options>()->Self().FindAllInChildren<Acheckbox>()) {
        const Object& row = *box->Self().Parent()->Parent();
        const Label& label = *row.Children().front()->Get<Label>();
        const Rect choice = AreaOf(box->Self());
        // A label left no room has no bounds, and its text runs over the choices.
        EXPECT_GT(label.box.x, 0) << where << " " << row.name;
        EXPECT_FALSE(label.Overflows()) << where << " " << row.name;
        EXPECT_FALSE(box->title->Overflows()) << where << " " << row.name;
        EXPECT_FALSE(AreaOf(label.Self()).Overlaps(choice)) << where << " " << row.name;
        EXPECT_TRUE(AreaOf(row).Contains(choice)) << where << " " << row.name;
      }
    }
  }
}

TEST(BattleMenu, MutesTheMusicAlone) {
  Skirmish fight;
  Gamer& player = *fight.gamers[0];
  const SoundManager& sound = SoundManager::Instance();
  player.Tap("Gear").Tap("Mute music").WaitFor("Unmute music");
  EXPECT_TRUE(sound.music->audioSource->mute);
  EXPECT_FALSE(sound.ui->audioSource->mute);
  EXPECT_TRUE(SoundManager::IsStoredAsMuted("Music"));
  player.Tap("Unmute music").WaitFor("Mute music");
  EXPECT_FALSE(sound.music->audioSource->mute);
}

TEST(BattleMenu, AutoPickIsStoredAndTakenByTheHud) {
  Party party;
  Gamer& player = NewFighter(party, "Isolde");
  StartEmptyBattle(party, player);
  const Ui& ui = *StageOf(player)->ui;
  player.Tap("Gear").Tap("AutoPick OFF").WaitFor("AutoPick ON");
  EXPECT_TRUE(ui.autoPick);
  EXPECT_EQ(player.world.Use<Preferences>().GetString("AutoPick"), "true");
  player.Tap("AutoPick ON").WaitFor("AutoPick OFF");
  EXPECT_FALSE(ui.autoPick);
  EXPECT_EQ(player.world.Use<Preferences>().GetString("AutoPick"), "false");
}

// A battle in which the player's unit has an autocast besides the skills it casts by hand.
Player& BattleWithAnAutocast(Party& party, Gamer& player) {
  StartEmptyBattle(party, player);
  Player& unit = UnitOf(player);
  player.Do([&] {
    unit.AddSkill({.slotEquipped = Cst::FIRST_AUTOCAST_SLOT, .mastery = 3, .skillName = "Meteor"},
                  false, false);
  });
  party.Run(0.5);
  return unit;
}

void ExpectOnlyAutocastsMuted(const Player& unit, bool autocastsMuted) {
  int autocasts = 0;
  for (const Ref<Skill>& skill : unit.skillList) {
    EXPECT_EQ(skill->isMuted, skill->autocast && autocastsMuted) << skill->Name();
    autocasts += skill->autocast;
  }
  EXPECT_GT(autocasts, 0);
  EXPECT_GT(unit.skillList.size(), static_cast<size_t>(autocasts));
}

// The choice is made in the menu, where there is no battle to apply it to.
TEST(BattleMenu, AutocastsChosenMutedInTheOptionsStayMuted) {
  Party party;
  Gamer& player = NewFighter(party, "Isolde");
  OpenPage(player, "Options").Tap(Target("Yes").In("Mute autocasts")).Wait(0.1f);
  ExpectOnlyAutocastsMuted(BattleWithAnAutocast(party, player), true);
}

// In a battle the stored choice is applied at once, to the autocasts and to nothing else.
TEST(BattleMenu, AutocastsFollowTheChoiceWhenTheSoundsAreReset) {
  Party party;
  Gamer& player = NewFighter(party, "Isolde");
  const Player& unit = BattleWithAnAutocast(party, player);
  ExpectOnlyAutocastsMuted(unit, false);
  for (const bool muted : {true, false}) {
    player.Do([&] {
      Use<Preferences>().SetString("Mute_Autocasts", muted ? "true" : "false");
      SoundManager::Instance().Reset();
    });
    ExpectOnlyAutocastsMuted(unit, muted);
  }
}

// Alone, the menu holds the game, except where time is part of the contest: a competitive match,
// and a hardcore character's climb before the last Tharn level. An onlooker holds nothing.
TEST(BattleMenu, PausesOnlyAGameThatIsTheOpenersAlone) {
  const struct {
    const char* mode;
    bool hardcore;
    int tharn;
    bool spectator;
    bool pauses;
  } cases[] = {
      {"survivor", false, 0, false, true}, {"competitive", false, 0, false, false},
      {"tharn", true, 40, false, false},   {"tharn", true, 64, false, false},
      {"tharn", true, 65, false, true},    {"tharn", false, 40, false, true},
      {"survivor", false, 0, true, false},
  };
  Party party;
  Gamer& player = NewFighter(party, "Isolde");
  StartEmptyBattle(party, player);
  StageManager& stage = *StageOf(player);
  UserData& user = *stage.ui->player->user;
  for (const auto& [mode, hardcore, tharn, spectator, pauses] : cases) {
    const std::string what =
        fmt::format("{} hardcore {} tharn {} spectator {}", mode, hardcore, tharn, spectator);
    stage.gameMode = mode;
    user.hardcore = hardcore;
    user.tharn = tharn;
    stage.isSpectator = spectator;
    player.Tap("Gear").Wait(0.2f);
    EXPECT_EQ(stage.showing, pauses) << what;
    player.Tap("Gear").Wait(0.2f);
    EXPECT_FALSE(stage.showing) << what;
  }
}

// The slots shown in a pause, each in its holder with its caption, and the autocasts' tray.
std::vector<const Object*> ShownSlots(const Ui& ui) {
  std::vector<const Object*> shown;
  for (const Ref<SkillSlot>& slot : ui.uiSkills->slots) {
    if (!slot || !slot->IsShown()) continue;
    const Object& holder = slot->slot == Cst::AUTOCAST_SLOT ? slot->Self() : *slot->Self().Parent();
    shown.push_back(&holder);
    if (const Ref<Object> caption = holder.Child("Caption")) shown.push_back(&*caption);
  }
  return shown;
}

// A pause is when skills are looked at and moved, so the menu leaves the slots in sight, and a
// skill's card leaves the menu's buttons in reach.
TEST(BattleMenu, KeepsClearOfTheSlotsAndOfTheSkillCards) {
  // The joystick's bar has the larger slots; the wider screen has the fewer units in height.
  for (const auto& [width, scheme] : {std::pair{1280, "pointer"}, {1600, "joystick"}}) {
    Party party({.prepare = [&](World& world) { world.Use<Screen>().width = width; }});
    Gamer& player = NewFighter(party, "Isolde", scheme);
    // Then the skills are on the same side as the menu.
    player.world.Use<Preferences>().SetString("JoystickPosition", "left");
    StartEmptyBattle(party, player);
    const Ui& ui = *StageOf(player)->ui;
    player.Tap("Gear").Wait(0.5f);
    const Rect menu = AreaOf(*ui.menuInGame);
    for (const Object* slot : ShownSlots(ui)) {
      EXPECT_FALSE(menu.Overlaps(AreaOf(*slot))) << scheme << " " << slot->Path();
    }

    for (const Ref<Skill>& skill : UnitOf(player).skillList) {
      player.Tap(skill->icon->Self()).Wait(0.3f);
      ASSERT_TRUE(ui.tooltip->IsShown());
      const Rect card = AreaOf(ui.tooltip->Self());
      EXPECT_TRUE(Camera::Main()->VisibleArea().Contains(card)) << scheme;
      EXPECT_FALSE(card.Overlaps(AreaOf(ui.menu->buttonLeaveGame->Self())))
          << scheme << " " << skill->Name();
    }
  }
}

// How far apart two areas are along each axis; 0 where they meet or overlap.
Vec2 Apart(const Rect& a, const Rect& b) {
  return {std::max({a.min.x - b.max.x, b.min.x - a.max.x, 0.f}),
          std::max({a.min.y - b.max.y, b.min.y - a.max.y, 0.f})};
}

// Beside the open menu a skill's card stays right over the skills' row, on the usual screens,
// on the widest and on the squarest.
TEST(BattleMenu, ASkillsCardStaysByItsIcon) {
  for (const Screen size : {Screen{1280, 720}, {1920, 1080}, {2400, 1080}, {1024, 768}}) {
    Party party({.prepare = [&](World& world) { world.Use<Screen>() = size; }});
    Gamer& player = NewFighter(party, "Isolde", "joystick");
    player.world.Use<Preferences>().SetString("JoystickPosition", "left");
    StartEmptyBattle(party, player);
    const Ui& ui = *StageOf(player)->ui;
    player.Tap("Gear").Wait(0.5f);
    const Rect view = Camera::Main()->VisibleArea();
    for (const Ref<Skill>& skill : UnitOf(player).skillList) {
      player.Tap(skill->icon->Self()).Wait(0.3f);
      const Rect card = AreaOf(ui.tooltip->Self());
      const Rect icon = AreaOf(skill->icon->Self());
      EXPECT_FALSE(card.Overlaps(icon)) << size.width << " " << skill->Name();
      EXPECT_LT(Apart(card, icon).y, 0.05f * view.Height()) << size.width << " " << skill->Name();
      EXPECT_FALSE(card.Overlaps(AreaOf(*ui.menuInGame))) << size.width << " " << skill->Name();
    }
  }
}

// The autocasts' tray is where a skill is dropped to have it cast by itself: empty, it shows in a
// pause only while a skill is carried.
TEST(BattleMenu, AnEmptyAutocastsTrayShowsOnlyToTakeACarriedSkill) {
  Party party;
  Gamer& player = NewFighter(party, "Isolde");
  StartEmptyBattle(party, player);
  const Ui& ui = *StageOf(player)->ui;
  const Object& tray = ui.uiSkills->slots[Cst::AUTOCAST_SLOT]->Self();
  const auto seen = [&] { return tray.IsShown() && tray.Get<DrawGroup>()->opacity > 0; };
  ASSERT_TRUE(ui.uiSkills->autocastSlots->Children().empty());
  EXPECT_FALSE(seen());

  player.Tap("Gear").Wait(0.5f);
  EXPECT_FALSE(seen());
  const Skill& carried = *UnitOf(player).skillList.at(1);
  player.Hover(carried.icon->Self()).Hold(KeyCode::Mouse0).Wait(0.3f).MoveTo({0, 0}).Wait(0.2f);
  EXPECT_TRUE(seen());
  player.Release(KeyCode::Mouse0).Wait(0.5f);
  EXPECT_FALSE(seen());
}

// The choice pauses the game too, and its cards leave the slots in sight, on the tallest screen
// and on the one with the fewest units in height.
TEST(LevelUp, ItsCardsLeaveTheSlotsInSight) {
  for (const int width : {1024, 1280, 2400}) {
    Party party({.prepare = [&](World& world) { world.Use<Screen>().width = width; }});
    Gamer& player = NewFighter(party, "Isolde", "joystick");
    StartEmptyBattle(party, player);
    UnitOf(player).GainXP(50);
    player.WaitToTap("Card 1").Wait(1);
    const StageManager& stage = *StageOf(player);
    ASSERT_TRUE(stage.chooseSkillInGame->IsShown());
    const std::vector<const Object*> slots = ShownSlots(*stage.ui);
    EXPECT_FALSE(slots.empty());
    for (const Ref<ShowSkillDetails>& card : stage.chooseSkillInGame->tooltips) {
      for (const Object* slot : slots) {
        EXPECT_FALSE(AreaOf(card->Self()).Overlaps(AreaOf(*slot))) << width << " " << slot->Path();
      }
    }
  }
}

}  // namespace
}  // namespace tharn
