/*
 * Remembers the last text that fit and puts it back whenever a change goes over the limit, so an
 * overlong paste is dropped whole, not cut.
 */
#include "game/menu/max_characters.h"

#include "engine/ui/text_field.h"
#include "game/online/text_input.h"

namespace tharn {

void MaxCharacters::OnCreate() {
  Get<TextField>()->changed.Connect(Ref(this),
                                    [this](const std::string& text) { LimitCharacters(text); });
}

void MaxCharacters::LimitCharacters(const std::string& text) {
  if (Utf16Length(text) > characterLimit) {
    Get<TextField>()->SetText(previousText_);
  } else {
    previousText_ = text;
  }
}

}  // namespace tharn
