/*
 * Fills a fixed row of buttons from a caller's list and then shows the popup, so lists of
 * different lengths can share it. A button with no choice at its index is switched off.
 */
#include "game/menu/small_tooltip.h"

#include "base/lists.h"
#include "base/strings.h"
#include "engine/scene/world.h"
#include "engine/text/label.h"
#include "game/menu/on_click.h"
#include "rooms/client/client.h"

namespace tharn {

void SmallTooltip::Output(std::string titleText, std::string textText,
                          std::span<const Choice> choices) {
  title->text = std::move(titleText);
  text->text = std::move(textText);
  // An empty string hides its label, so a caller can do without either line.
  for (const Ref<Label>& label : {title, text}) label->SetActive(!label->text.empty());

  const auto& rooms = Use<rooms::Client>();
  for (int i = 0; i < Count(buttons); ++i) {
    OnClick& button = *buttons[i];
    button.SetActive(IsIndexOf(choices, i));
    if (!button.IsActive()) continue;
    button.title->text = choices[i].text;
    button.methodToStart = choices[i].action;
    button.variation = choices[i].variation;
    if (button.variation == rooms.Region()) {
      button.Disable();
      button.title->text += Fill(" <size=22>({0} ping)</size>", rooms.PingMilliseconds());
    } else {
      // The buttons are reused from call to call, so one that was disabled for an earlier region
      // has to be enabled again here.
      button.Enable();
    }
  }
  SetActive(true);
}

}  // namespace tharn
