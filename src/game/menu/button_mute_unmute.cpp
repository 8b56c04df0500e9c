/*
 * Sets a sound button's action and label from the stored mute state, read afresh at each call, so
 * muted music offers "Unmute".
 */
#include "game/menu/button_mute_unmute.h"

#include "engine/text/label.h"
#include "game/assets/sound_manager.h"
#include "game/localisation/texts.h"
#include "game/menu/on_click.h"

namespace tharn {

void ButtonMuteUnmute::Output(OnClick& button) {
  const Texts& texts = Texts::Instance();
  const std::string& group = button.variation;
  const bool muted = SoundManager::IsStoredAsMuted(group);
  button.methodToStart = muted ? "Unmute" : "Mute";
  if (group == "Music") button.title->text = muted ? texts.unmuteMusic : texts.muteMusic;
  if (group == "All") button.title->text = muted ? texts.unmuteAll : texts.muteAll;
}

// The component must sit on an object that also has an OnClick, as the result is dereferenced
// directly.
void ButtonMuteUnmute::OnShow() { Output(*Get<OnClick>()); }

}  // namespace tharn
