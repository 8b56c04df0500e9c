#include "game/online/text_input.h"

#include "base/strings.h"
#include "engine/text/label.h"
#include "engine/ui/text_field.h"

namespace tharn {

std::string TextInput::Text() const { return input->Text(); }

int TextInput::Length() const { return Utf16Length(Text()); }

void TextInput::Reject(std::string reason) {
  errorLine->text = std::move(reason);
  input->Focus();
}

// A moment later, so that the keystroke or the press that brought the field up is not its own.
void FocusInput::OnShow() {
  CallLater("Focus", 0, [this] { Get<TextField>()->Focus(); });
}

}  // namespace tharn
