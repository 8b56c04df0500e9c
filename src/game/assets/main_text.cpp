/*
 * Opens the message popup, blocks clicks behind it and hides both after a delay. Output does the
 * work for Show and VersionMismatch.
 */
#include "game/assets/main_text.h"

#include "engine/physics/collider.h"
#include "engine/scene/world.h"
#include "engine/text/label.h"
#include "engine/ui/controls.h"
#include "game/localisation/texts.h"

namespace tharn {
namespace {

constexpr float kDefaultDisplayTime = 5;

}  // namespace

void MainText::Output(std::string_view message, float displayTime, bool disable_close) {
  buttonListZone->DestroyChildren();
  clickBlocker->SetEnabled(true);
  close->SetActive(!disable_close);
  if (!disable_close) close->Get<PushButton>()->interactable = true;

  // Close leaves the text in place, so a popup that was closed by it must drop the old messages
  // here. While it is open, "a" and then "b" give two lines.
  if (!popup->IsActive()) messageText->text.clear();
  messageText->text.append(message).append("\n");
  popup->SetActive(true);
  CallLater("HideMessage", displayTime > 0 ? displayTime : kDefaultDisplayTime,
            [this] { HideMessage(); });
}

void MainText::Show(std::string_view message, float displayTime) {
  if (const Ref<MainText> popup = FindInScene<MainText>()) popup->Output(message, displayTime);
}

void MainText::HideMessage() {
  Close();
  messageText->text.clear();
}

void MainText::Close() {
  clickBlocker->SetEnabled(false);
  popup->SetActive(false);
}

void MainText::VersionMismatch() {
  const Texts& texts = Texts::Instance();
  // The quit button is set up apart from Output, which does not touch it.
  quitApp->FindInChildren<Label>()->text = texts.update;
  quitApp->SetActive(true);
  Output(texts.newVersionAvailable, 0, true);
}

}  // namespace tharn
