/*
 * Shows a line on the banner and hides it after displayTime, either here alone or, through the
 * rooms view, on every client.
 */
#include "game/assets/global_text.h"

#include "engine/text/label.h"
#include "rooms/client/view.h"

namespace tharn {

void GlobalText::ShowMessage(std::string message) {
  messageText->text = std::move(message);
  messageText->SetActive(true);
  CallLater("HideMessage", displayTime, [this] { HideMessage(); });
}

void GlobalText::ShowToAll(std::string message) {
  Get<rooms::View>()->Call<&GlobalText::ShowSentMessage>(rooms::Target::All, std::move(message));
}

void GlobalText::ShowSentMessage(std::string message) { ShowMessage(Literal(message)); }

void GlobalText::DeclareCalls(rooms::CallTable& calls) const {
  // Registered as "ShowMessage", though it runs ShowSentMessage, which passes the received text
  // through Literal first; direct callers of ShowMessage skip that step.
  calls.Add<&GlobalText::ShowSentMessage>("ShowMessage", rooms::From::Anyone);
}

void GlobalText::HideMessage() { messageText->SetActive(false); }

}  // namespace tharn
