// A text field with a line under it that says what is wrong with the text.
#pragma once

#include <string>

#include "engine/scene/component.h"

namespace tharn {

class Label;
class TextField;

// In UTF-16 code units, which is how names and passwords are measured.
int Utf16Length(std::string_view text);
// Long enough, with an at sign and a full stop: all that is asked of an e-mail address.
bool IsPlausibleEmail(std::string_view text);

class TextInput : public Component {
 public:
  Ref<TextField> input;
  Ref<Label> errorLine;

  std::string Text() const;
  int Length() const { return Utf16Length(Text()); }
  // Shows the reason and returns the focus to the field.
  void Reject(std::string reason);
};

// Gives the field on its object the focus whenever it appears.
class FocusInput : public Component {
 public:
  void OnShow() override;
};

}  // namespace tharn
