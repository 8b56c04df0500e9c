// Texts in the theme's styles. A label fits its text, and shrinks when it is given less room.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/text/label.h"
#include "game/localisation/texts.h"
#include "scenes/kit/theme.h"

namespace tharn::kit {

// What a label says: a fixed text, a key (`&Texts::options`) or a function of the catalogue. The
// last two follow the language, until other code gives the label another text.
class Caption {
 public:
  Caption() = default;
  Caption(const char* text) : fixed_(text) {}
  Caption(std::string text) : fixed_(std::move(text)) {}
  Caption(std::invocable<const Texts&> auto wording) : wording_(std::move(wording)) {}

  bool IsEmpty() const { return fixed_.empty() && !wording_; }
  void ShowIn(Label& label) const;

 private:
  std::string fixed_;
  std::function<std::string(const Texts&)> wording_;
};

struct TextOptions {
  std::string name;
  // Without one it fits its text; aligned left or right in a column, it is as wide as the column.
  std::optional<Extent> size;
  Pin pin;
  std::optional<Color> color;
  std::optional<Align> align;
  std::optional<float> em;  // one of Type
  float nominalSize = 0;    // what the text's <size=N> tags call the normal size
  bool bold = false;
  bool wrap = false;
  bool literal = false;   // for what another player wrote
  bool outlined = false;  // for text over pictures or the battlefield
  bool hidden = false;
};

// In the title face and gold, from the largest down.
Label& Display(Object& parent, const Caption& text = {}, TextOptions options = {});
Label& Title(Object& parent, const Caption& text = {}, TextOptions options = {});
Label& Heading(Object& parent, const Caption& text = {}, TextOptions options = {});

Label& Text(Object& parent, const Caption& text = {}, TextOptions options = {});
// Smaller and quieter.
Label& Note(Object& parent, const Caption& text = {}, TextOptions options = {});
// As wide as there is room, and wrapped.
Label& Paragraph(Object& parent, const Caption& text = {}, TextOptions options = {});

// A row with a name on the left and a value on the right. Returns the value.
Label& Stat(Object& parent, const Caption& name, const Caption& value = {});

}  // namespace tharn::kit
