// The scene buttons' actions on preferences, sound, the screen, outside links and the region.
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
  Use<Preferences>().SetString(key, value ? "true" : "false");
}

void AutoPick(OnClick& button) {
  const bool on = Use<Preferences>().GetString("AutoPick") != "true";
  Store("AutoPick", on);
  if (const Ref<Ui> hud = FindInScene<Ui>(Search::All)) hud->autoPick = on;
  button.title->text = on ? "AutoPick ON" : "AutoPick OFF";
}

void SetMuted(OnClick& button, bool muted) {
  Store("Mute_" + button.variation, muted);
  SoundManager::Instance().Reset();
  ButtonMuteUnmute::Output(button);
  if (button.variation == "UI") button.title->text = muted ? "Unmute UI" : "Mute UI";
}

void Mute(OnClick& button) { SetMuted(button, true); }
void Unmute(OnClick& button) { SetMuted(button, false); }

void ChangeOption(OnClick& button) {
  const Object& group = *button.Self().Parent()->Parent();
  for (const Ref<Acheckbox>& box : group.FindAllInChildren<Acheckbox>()) {
    &box->Self() == &button.Self() ? box->Enable() : box->Disable();
  }
  Use<Preferences>().SetString(button.variation, button.variation2);
  if (button.variation.starts_with("Mute_")) SoundManager::Instance().Reset();
}

// The screen and the program

void FlipScreen(OnClick&) {
  if (const Ref<MenuCamera> camera = FindInScene<MenuCamera>()) camera->FlipScreen();
}

void ToggleFullScreen(OnClick&) { Use<Screen>().fullScreen = !Use<Screen>().fullScreen; }

void Quit(OnClick&) { Use<AppLife>().Quit(); }

void OpenCommentPage(OnClick&) { Use<Device>().OpenLink(Use<GameSettings>().storeLink); }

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

void OpenChangeRegion(OnClick&) {
  if (const auto pages = LoginManager::Instance()->pages) pages->smallTooltip->Output("", "", kRegions);
}

void CloseSmallTooltip(OnClick&) {
  if (const auto pages = LoginManager::Instance()->pages) pages->smallTooltip->Close();
}

void ApplyChangeRegion(OnClick& button) {
  NetworkController::Instance()->ChangeRegion(button.variation);
  CloseSmallTooltip(button);
}

constexpr OnClick::Action kActions[] = {
    {"AutoPick", AutoPick},
    {"Mute", Mute},
    {"Unmute", Unmute},
    {"ChangeOption", ChangeOption},
    {"FlipScreen", FlipScreen},
    {"ToggleFullScreen", ToggleFullScreen},
    {"LeaveApp", Quit},
    {"QuitApplication", Quit},
    {"OpenAppStore", OpenAppStore},
    {"OpenCommentPage", OpenCommentPage},
    {"OpenDiscordServer", OpenChat},
    {"OpenChangeRegion", OpenChangeRegion},
    {"ApplyChangeRegion", ApplyChangeRegion},
    {"CloseSmallTooltip", CloseSmallTooltip},
};

}  // namespace

std::span<const OnClick::Action> OptionActions() { return kActions; }

}  // namespace tharn
