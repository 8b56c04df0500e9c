// The scene buttons' actions on preferences, sound, the screen, outside links and the region.
#include "base/log.h"
#include "base/maths.h"
#include "engine/platform/app_life.h"
#include "engine/platform/device.h"
#include "engine/platform/preferences.h"
#include "engine/render/camera.h"
#include "engine/text/label.h"
#include "game/assets/acheckbox.h"
#include "game/assets/sound_manager.h"
#include "game/battle_ui/ui.h"
#include "game/menu/button_mute_unmute.h"
#include "game/menu/menu_camera.h"
#include "game/menu/on_click.h"
#include "game/menu/pages.h"
#include "game/menu/small_tooltip.h"
#include "game/online/login_manager.h"
#include "game/online/network_controller.h"
#include "game/settings.h"

namespace tharn {
namespace {

// Preferences

void Store(std::string_view key, bool value) {
  // Flags are kept as the words "true" and "false", and AutoPick compares with exactly that
  // spelling.
  Use<Preferences>().SetString(key, value ? "true" : "false");
}

void AutoPick(OnClick& button) {
  // Anything other than "true" counts as off, so the press then turns it on.
  const bool on = Use<Preferences>().GetString("AutoPick") != "true";
  on ? Log::Info("setting auto pick") : Log::Info("removing auto pick");
  Store("AutoPick", on);
  // A Ui that exists now takes the change at once. Without one, only the stored preference and the
  // button's title change.
  if (const Ref<Ui> hud = FindInScene<Ui>(Search::All)) hud->autoPick = on;
  button.title->text = on ? "AutoPick ON" : "AutoPick OFF";
}

// The variation completes the key, so "UI" is stored as "Mute_UI". Storing comes first so that
// Reset and Output run with the new value in place. Only the "UI" button has its title rewritten
// here.
void SetMuted(OnClick& button, bool muted) {
  Store("Mute_" + button.variation, muted);
  SoundManager::Instance().Reset();
  ButtonMuteUnmute::Output(button);
  if (button.variation == "UI") button.title->text = muted ? "Unmute UI" : "Mute UI";
}

void Mute(OnClick& button) { SetMuted(button, true); }
void Unmute(OnClick& button) { SetMuted(button, false); }

void ChangeOption(OnClick& button) {
  // The options are looked for from two levels above the button, so each must sit within that
  // group. They act as one choice: the checkbox on the pressed object is enabled and the others
  // are disabled.
  const Object& group = *button.Self().Parent()->Parent();
  for (const Ref<Acheckbox>& box : group.FindAllInChildren<Acheckbox>()) {
    &box->Self() == &button.Self() ? box->Enable() : box->Disable();
  }
  // The variation is the key and variation2 the value. Keys that start with "Mute_" concern sound,
  // so SoundManager is reset once the value is stored.
  Use<Preferences>().SetString(button.variation, button.variation2);
  if (button.variation.starts_with("Mute_")) SoundManager::Instance().Reset();
}

// The screen and the program

void FlipScreen(OnClick&) {
  if (const Ref<MenuCamera> camera = FindInScene<MenuCamera>()) camera->FlipScreen();
}

// On a display of 1920 by 1080 this gives a window of 1728 by 972.
constexpr float kWindowShare = 0.9f;

// A window left full screen takes nine tenths of the display each way, whatever it was before.
void ToggleFullScreen(OnClick&) {
  Screen& screen = Use<Screen>();
  // Tested before the flip below, so this branch is the one that leaves full screen. If the
  // display's size is not known, the wanted size stays as it is.
  if (screen.fullScreen && screen.displayWidth > 0 && screen.displayHeight > 0) {
    // The product in single precision, as the window's own sums are.
    screen.wantedWidth = RoundToInt(kWindowShare * static_cast<float>(screen.displayWidth));
    screen.wantedHeight = RoundToInt(kWindowShare * static_cast<float>(screen.displayHeight));
  }
  screen.fullScreen = !screen.fullScreen;
}

void Quit(OnClick&) { Use<AppLife>().Quit(); }

void LeaveApp(OnClick& button) {
  Log::Info("Leaving app");
  Quit(button);
}

void OpenCommentPage(OnClick&) {
  Log::Info("Opening the store page");
  Use<Device>().OpenLink(Use<GameSettings>().storeLink);
}

// The link is opened before quitting, while the program can still ask the device for it.
void OpenAppStore(OnClick& button) {
  OpenCommentPage(button);
  Quit(button);
}

void OpenChat(OnClick&) { Use<Device>().OpenLink(Use<GameSettings>().chatInviteLink); }

// The region

constexpr SmallTooltip::Choice kRegions[] = {
    {"Singapore", "ApplyChangeRegion", "asia"}, {"Korea", "ApplyChangeRegion", "kr"},
    {"Hong-Kong", "ApplyChangeRegion", "hk"},   {"EU", "ApplyChangeRegion", "eu"},
    {"US east", "ApplyChangeRegion", "us"},     {"US west", "ApplyChangeRegion", "usw"},
};

// Each choice pairs a label with an action and its variation: "Korea" names ApplyChangeRegion and
// "kr", the code which that action hands to the network. Before the pages exist a press does
// nothing.
void OpenChangeRegion(OnClick&) {
  if (const auto pages = LoginManager::Instance()->pages)
    pages->smallTooltip->Output("", "", kRegions);
}

void CloseSmallTooltip(OnClick&) {
  if (const auto pages = LoginManager::Instance()->pages) pages->smallTooltip->Close();
}

// The region is read from the button before the tooltip closes, as the button may belong to that
// tooltip.
void ApplyChangeRegion(OnClick& button) {
  NetworkController::Instance()->ChangeRegion(button.variation);
  CloseSmallTooltip(button);
}

// Several names differ from their functions, so search for both. "QuitApplication" runs Quit
// directly, while "LeaveApp" logs first.
constexpr OnClick::Action kActions[] = {
    {"AutoPick", AutoPick},
    {"Mute", Mute},
    {"Unmute", Unmute},
    {"ChangeOption", ChangeOption},
    {"FlipScreen", FlipScreen},
    {"ToggleFullScreen", ToggleFullScreen},
    {"LeaveApp", LeaveApp},
    {"QuitApplication", Quit},
    {"OpenAppStore", OpenAppStore},
    {"OpenCommentPage", OpenCommentPage},
    {"OpenDiscordServer", OpenChat},
    {"OpenChangeRegion", OpenChangeRegion},
    {"ApplyChangeRegion", ApplyChangeRegion},
    {"CloseSmallTooltip", CloseSmallTooltip},
};

}  // namespace

// The array has static storage, so callers may keep the span.
std::span<const OnClick::Action> OptionActions() { return kActions; }

}  // namespace tharn
