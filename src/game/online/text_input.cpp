#include "game/online/text_input.h"

#include "base/strings.h"
#include "engine/text/label.h"
#include "engine/ui/text_field.h"

namespace tharn {
namespace {

constexpr int kShortestEmail = 8;

}  // namespace

int Utf16Length(std::string_view text) {
  int units = 0;
  for (const char32_t character : DecodeUtf8(text)) units += character > 0xFFFF ? 2 : 1;
  return units;
}

bool IsPlausibleEmail(std::string_view text) {
  return Utf16Length(text) >= kShortestEmail && HasText(text, "@") && HasText(text, ".");
}

std::string TextInput::Text() const { return input->Text(); }

void TextInput::Reject(std::string reason) {
  errorLine->text = std::move(reason);
  input->Focus();
}

// A moment later, so that the keystroke or the press that brought the field up is not its own.
void FocusInput::OnShow() {
  CallLater("Focus", 0, [this] { Get<TextField>()->Focus(); });
}

}  // namespace tharn
