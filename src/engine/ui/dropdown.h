// A control that shows one of several texts and opens a list to choose another.
#pragma once

#include <string>
#include <vector>

#include "engine/scene/template.h"
#include "engine/ui/controls.h"

namespace tharn {

class Label;
class ScrollView;

class Dropdown : public Control {
 public:
  Signal<int> changed;
  std::vector<std::string> options;

  Ref<Label> caption;
  Ref<Object> list;      // shown while it is open; as large as the control
  Ref<Box> sheet;        // the list's visible part, which is hung below or above the control
  Ref<ScrollView> rows;  // gets an entry for each option
  Template entry;        // a push button with a label

  // -1 while it shows no choice.
  int Value() const { return value_; }
  void SetValue(int index);
  // For a value that none of the options stands for: shows `text`, and no entry as chosen, so that
  // any entry can be chosen.
  void ShowNoChoice(std::string text);

  bool IsOpen() const { return list->IsActive(); }
  void Open();
  void Close() { list->SetActive(false); }

  void OnLateFrame() override;
  void OnHide() override { Close(); }

 private:
  void OnTap() override { Open(); }
  void HangSheet();

  int value_ = 0;
  std::string noChoice_;
};

}  // namespace tharn
