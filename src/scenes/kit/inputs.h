// Widgets through which a player enters a value.
#pragma once

#include <string>
#include <vector>

#include "engine/ui/controls.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/text_field.h"
#include "scenes/kit/labels.h"

namespace tharn::kit {

struct FieldOptions {
  Caption placeholder;
  std::string name = "Field";
  Extent size = Size::Input;
  Pin pin;
  bool masked = false;
  bool wrap = false;  // for a long text in a tall field
  int characterLimit = 0;
};
tharn::TextField& TextField(Object& parent, const FieldOptions& options = {});

struct DropdownOptions {
  std::vector<std::string> options;
  std::string name = "Dropdown";
  Extent size = Size::Input;
  Pin pin;
};
tharn::Dropdown& Dropdown(Object& parent, const DropdownOptions& options = {});

// A tick box with a label.
tharn::Toggle& Toggle(Object& parent, const Caption& text, std::string name = "Toggle");

// From 0 to 1, unless its fields are changed.
tharn::Slider& Slider(Object& parent, std::string name = "Slider", Length width = kFill);

}  // namespace tharn::kit
