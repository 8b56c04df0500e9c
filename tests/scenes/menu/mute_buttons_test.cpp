// The mute buttons: their first label and action come from what is stored, a press turns both over.
#include <gmock/gmock.h>

#include "engine/audio/sound_source.h"
#include "engine/platform/preferences.h"
#include "engine/text/label.h"
#include "game/assets/sound_manager.h"
#include "game/localisation/texts.h"
#include "game/menu/button_mute_unmute.h"
#include "game/menu/on_click.h"
#include "scenes/kit/kit.h"
#include "support/world_test.h"

namespace tharn {
namespace {

// Members are built in the order they are written, and the panel hangs from the page, so the page
// has to stay above it.
class MuteButtons : public WorldTest {
 protected:
  // The mute behaviour is added once the button is made. The group goes in as the variation, while
  // the label is what shows until that behaviour writes another, as it does for Music and All but
  // not for UI.
  OnClick& Build(const char* group, const char* label) {
    auto& button =
        kit::Button<OnClick>(panel, {.text = label, .action = "Mute", .variation = group});
    button.Self().Add<ButtonMuteUnmute>();
    return button;
  }

  Object& camera = world.AddCamera();
  Object& page = kit::Canvas(world.NewObject("Root"), "Page", kit::Layer::Page);
  Object& panel = kit::Panel(page, {.size = kit::Size::Dialog});
};

TEST_F(MuteButtons, OnlyMusicAndAllAreRelabelledFromWhatIsStored) {
  // The values are stored before Build, since a button settles its first label and action from
  // them.
  for (const char* key : {"Mute_Music", "Mute_UI", "Mute_All"})
    Use<Preferences>().SetString(key, "true");
  OnClick& music = Build("Music", "Music");
  OnClick& interface = Build("UI", "Interface sounds");
  OnClick& all = Build("All", "Everything");
  world.Step(0.1f);

  EXPECT_EQ(music.title->text, Texts::Instance().unmuteMusic);
  EXPECT_EQ(all.title->text, Texts::Instance().unmuteAll);
  EXPECT_EQ(interface.title->text, "Interface sounds");
  for (const OnClick* button : {&music, &interface, &all})
    EXPECT_EQ(button->methodToStart, "Unmute");

  // Tap finds a button by the text it shows, so the second press below has to ask for the new
  // label, Mute UI.
  player.Tap("Interface sounds").Wait(0.5f);
  EXPECT_EQ(interface.title->text, "Mute UI");
  EXPECT_EQ(interface.methodToStart, "Mute");
  EXPECT_EQ(Use<Preferences>().GetString("Mute_UI"), "false");
  EXPECT_FALSE(SoundManager::Instance().ui->audioSource->mute);
  EXPECT_TRUE(SoundManager::Instance().music->audioSource->mute);

  player.Tap("Mute UI").Wait(0.5f);
  EXPECT_EQ(interface.title->text, "Unmute UI");
  EXPECT_TRUE(SoundManager::Instance().ui->audioSource->mute);
}

}  // namespace
}  // namespace tharn
