/*
 * Keeps a line of text with a caret and an anchor, and the selection is whatever lies between
 * them. Typing and erasing both go through Insert, which removes the selection first and leaves
 * the caret behind the new text.
 */
#include "engine/ui/line_editor.h"

namespace tharn {

void LineEditor::SetText(std::u32string text) {
  if (text == text_) return;
  text_ = std::move(text);
  MoveTo(text_.size(), false);
}

std::u32string LineEditor::Selection() const {
  return text_.substr(SelectionStart(), SelectionEnd() - SelectionStart());
}

void LineEditor::MoveTo(size_t position, bool selecting) {
  caret_ = std::min(position, text_.size());
  if (!selecting) anchor_ = caret_;
}

void LineEditor::Step(bool forwards, bool byWord, bool selecting) {
  if (HasSelection() && !selecting) {
    MoveTo(forwards ? SelectionEnd() : SelectionStart(), false);
  } else {
    MoveTo(Neighbour(forwards, byWord), selecting);
  }
}

void LineEditor::SelectAll() {
  anchor_ = 0;
  caret_ = text_.size();
}

void LineEditor::Insert(std::u32string_view text, size_t limit) {
  size_t at = SelectionStart();
  text_.erase(at, SelectionEnd() - at);
  for (char32_t character : text) {
    if (limit > 0 && text_.size() >= limit) break;
    if (character >= U' ' && character != 0x7F) text_.insert(at++, 1, character);
  }
  MoveTo(at, false);
}

void LineEditor::Erase(bool forwards, bool byWord) {
  // Selects what is to go, and the empty Insert removes it; at the end of the text that is
  // nothing.
  if (!HasSelection()) MoveTo(Neighbour(forwards, byWord), true);
  Insert({}, 0);
}

size_t LineEditor::Neighbour(bool forwards, bool byWord) const {
  const size_t end = forwards ? text_.size() : 0;
  bool inWord = false;
  size_t at = caret_;
  while (at != end) {
    const bool blank = text_[forwards ? at : at - 1] == U' ';
    // Blanks before a word are skipped along with it: in "ab  cd", a word step from 2 goes to 6,
    // and one back from 6 to 4.
    if (blank && inWord) break;
    inWord = !blank;
    at = forwards ? at + 1 : at - 1;
    if (!byWord) break;
  }
  return at;
}

}  // namespace tharn
