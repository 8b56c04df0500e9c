// A control to type a text into, with selection, clipboard and input methods.
// Tab moves on to the next field of the same draw layer; Return submits.
#pragma once

#include <string>

#include "base/color.h"
#include "engine/ui/controls.h"
#include "engine/ui/line_editor.h"

namespace tharn {

class ColorRect;
class Label;
struct Keystroke;

class TextField : public Control {
 public:
  Signal<std::string> changed;
  Signal<std::string> editEnded;  // it lost the focus while shown, by Return or otherwise
  Signal<std::string> submitted;  // Return; comes after editEnded

  bool masked = false;  // shows dots, and cannot be copied from
  int characterLimit = 0;

  Ref<Box> view;           // the clipped room for the text
  Ref<Label> label;        // a child of the view, without a box; set `wrap` for several lines
  Ref<Label> placeholder;  // shown while there is no text
  Ref<ColorRect> caret;    // children of the label
  Ref<Object> highlights;
  Color highlightColor{0.3f, 0.5f, 1, 0.4f};

  std::string Text() const;
  void SetText(std::string_view text);

  bool HasFocus() const;
  void Focus();
  void Blur();

  void OnPointerPress() override;
  void OnPointerHeld() override;
  void OnLateFrame() override;
  void OnHide() override { Blur(); }

 private:
  friend class TextFocus;

  void Take(const Keystroke& stroke);
  void TakeShortcut(const Keystroke& stroke);
  void FocusNeighbour(bool forwards);
  size_t PositionUnderPointer() const;

  // The text as it is drawn, up to a position.
  std::string Shown(size_t end) const;
  void Highlight(size_t from, size_t to);
  void KeepInView(const Rect& spot);

  LineEditor editor_;
  float lastUsed_ = 0;  // real time
};

}  // namespace tharn
