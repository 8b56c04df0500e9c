// A piece of text in the world. See markup.h for its tags, and for `Literal`, which makes what
// another player wrote safe to put among them.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/gradient.h"
#include "engine/render/drawable.h"
#include "engine/text/font.h"
#include "engine/text/markup.h"

namespace tharn {

struct TextLayout;

// Just assign the fields: the text is laid out only when it is drawn or measured after a change.
class Label : public Drawable {
 public:
  struct Outline {
    float width = 0;  // as a share of the size; 0.08 is a firm line
    Color color{0, 0, 0, 1};
  };
  struct Shadow {
    Vec2 offset{};  // as a share of the size, y up
    Color color{0, 0, 0, 0.6f};
  };

  Label() = default;
  Label(std::string text, float size, int order = 0);

  std::string text;
  bool literal = false;  // tags are shown as they are, not obeyed

  Font font = Font::Body;
  float size = 1;  // the em in local units; a line is kLineHeight of it
  // What `size` is called in the text's `<size=N>` tags. At 0 those tags change nothing.
  float nominalSize = 0;
  bool bold = false;
  bool underline = false;
  float lineSpacing = 1;

  std::optional<Gradient> gradient;  // over each line; multiplies the colour, not a tag's
  Outline outline;
  Shadow shadow;

  // The room that it has, centred on the object; 0 means no limit in that direction. Without a
  // box the alignment is about the object's origin: left-aligned text starts there.
  Vec2 box{};
  Align align = Align::Center;
  VerticalAlign verticalAlign = VerticalAlign::Middle;
  bool wrap = false;
  bool shrink = true;  // gets smaller rather than leave its box

  static constexpr float kLineHeight = 1.3f;

  // Changes the size in the units of `nominalSize`, and `size` in proportion.
  void SetNominalSize(float nominal);

  // What a player reads.
  std::string PlainText() const;

  // The size of the text as it is shown, after wrapping and shrinking, in local units.
  Vec2 Measure() const;
  int LineCount() const;
  float ShrinkFactor() const;  // 1 unless it had to shrink
  bool Overflows() const;      // leaves its box all the same

  // For text fields. Indices are byte offsets into PlainText(), geometry is in local units.
  Rect CaretAt(std::size_t index) const;  // a line high and of no width
  std::size_t IndexAt(Vec2 point) const;
  std::vector<Rect> SelectionAreas(std::size_t from, std::size_t to) const;

  Rect LocalBounds() const override;
  void Draw(Painter& painter) const override;

 private:
  const TextLayout& Layout(bool withCarets = false) const;
  Affine LocalFromLayout(const TextLayout& layout) const;

  mutable std::shared_ptr<const TextLayout> layout_;
};

// Tells the current world's labels their language ("ja", "ko", "zh-cn"), which decides between
// the forms of characters that those languages share.
void SetTextLanguage(const std::string& languageTag);

}  // namespace tharn
