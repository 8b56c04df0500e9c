// One line of text being edited, with its caret and selection. Positions count characters.
#pragma once

#include <algorithm>
#include <string>
#include <string_view>

namespace tharn {

class LineEditor {
 public:
  const std::u32string& Text() const { return text_; }
  // Puts the caret at the end, unless the text is the same.
  void SetText(std::u32string text);

  size_t Caret() const { return caret_; }
  size_t SelectionStart() const { return std::min(caret_, anchor_); }
  size_t SelectionEnd() const { return std::max(caret_, anchor_); }
  bool HasSelection() const { return caret_ != anchor_; }
  std::u32string Selection() const;

  // With `selecting` the selection's other end stays where it is.
  void MoveTo(size_t position, bool selecting);
  void Step(bool forwards, bool byWord, bool selecting);
  void SelectAll();

  // Replaces the selection. Control characters are dropped, and so is what exceeds a limit above 0.
  void Insert(std::u32string_view text, size_t limit);
  // Removes the selection, or else the character or word beside the caret.
  void Erase(bool forwards, bool byWord);

 private:
  size_t Neighbour(bool forwards, bool byWord) const;

  std::u32string text_;
  size_t caret_ = 0;
  size_t anchor_ = 0;
};

}  // namespace tharn
