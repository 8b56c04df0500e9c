// Automatic layout. A Box is a rectangle centred on its object; it sizes itself and arranges the
// boxes of its children in a stack, a row, a column or a grid.
//
// Shown boxes are laid out at the end of every frame, so children may be added, hidden or given
// another text at any time. The image, label, box collider and clip of the same object take the
// box's size. A box is moved only when its place changes, so it can be dragged away from there.
#pragma once

#include <limits>
#include <optional>
#include <string>

#include "base/vec.h"
#include "engine/scene/component.h"

namespace tharn {

// How long a box is along one axis: a number of units, kFit, kFill or a Share.
struct Length {
  enum class Kind { Fit, Fixed, Share };

  constexpr Length() = default;
  constexpr Length(float units) : kind(Kind::Fixed), value(units) {}
  constexpr Length(Kind kind, float value) : kind(kind), value(value) {}

  Kind kind = Kind::Fit;
  float value = 0;
};

// A part of the room that the siblings leave, in proportion to the other shares.
constexpr Length Share(float weight) { return {Length::Kind::Share, weight}; }
inline constexpr Length kFill = Share(1);
// What the content needs; no wider than the parent allows.
inline constexpr Length kFit{};

struct Extent {
  Length width;
  Length height;
};

// clang-format off
enum class Anchor {
  TopLeft,    Top,    TopRight,
  Left,       Center, Right,
  BottomLeft, Bottom, BottomRight,
  Auto,   // takes its turn in the parent's flow
  Cover,  // as large as the whole parent, and larger by the offset on each side
  Free,   // never moved; whoever owns it places it
};
// clang-format on

// Any anchor but Auto takes a box out of its parent's flow and pins it inside the padding.
struct Pin {
  constexpr Pin(Anchor anchor = Anchor::Auto, Vec2 offset = {}) : anchor(anchor), offset(offset) {}

  Anchor anchor;
  Vec2 offset;
};

struct Edges {
  constexpr Edges(float all = 0) : Edges(all, all) {}
  constexpr Edges(float sides, float ends) : Edges(sides, ends, sides, ends) {}
  constexpr Edges(float left, float top, float right, float bottom)
      : left(left), top(top), right(right), bottom(bottom) {}

  float left, top, right, bottom;
};

enum class Flow {
  Stack,  // on top of one another
  Row,
  Column,
  Grid,  // equal cells, row by row
};

class Box final : public Component {
 public:
  static constexpr float kUnlimited = std::numeric_limits<float>::infinity();

  Extent size;
  Vec2 minSize;
  Vec2 maxSize{kUnlimited, kUnlimited};
  Pin pin;

  Flow flow = Flow::Stack;
  Anchor align = Anchor::Center;  // where the children gather when they leave room
  Edges padding;
  float gap = 0;
  int columns = 0;  // of a grid; 0 for as many as fit

  // As last laid out, in local units and in the world.
  Vec2 Size() const { return actual_; }
  Rect Area() const { return Rect::Around({}, actual_); }
  Rect Bounds() const;

  // For code that needs the size before the frame ends. Takes the outermost box around it along.
  void LayOutNow();

  void OnCreate() override;

 private:
  friend class BoxLayout;

  // Measuring a label with other bounds than its own shapes the text again, so it is remembered.
  struct MeasuredText {
    std::string text;
    float em = -1;
    float width = 0;
    Vec2 size;
  };

  Vec2 actual_;
  size_t sizedComponents_ = 0;
  std::optional<Vec2> placedAt_;
  MeasuredText measured_[2];
};

// Fits its object's box to the main camera's view, wherever the object is in the tree. It scales
// the object so that `designSize` just fits; the box is larger where the screen has more room.
class Canvas : public Component {
 public:
  Vec2 designSize{16, 9};

  void FitToView();
};

}  // namespace tharn
