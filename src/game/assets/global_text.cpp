#include "game/assets/global_text.h"

#include "engine/text/label.h"

namespace tharn {

void GlobalText::ShowMessage(std::string message) {
  messageText->text = std::move(message);
  messageText->SetActive(true);
  CallLater("HideMessage", displayTime, [this] { HideMessage(); });
}

void GlobalText::HideMessage() { messageText->SetActive(false); }

}  // namespace tharn
