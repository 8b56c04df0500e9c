/*
 * Fills the list with fresh entries each time it opens, hangs it below or above the control and
 * scrolls to the chosen one. Tapping an entry closes the list before the value changes, so
 * listeners find it closed. The caption is refreshed every late frame, so changes to the options
 * show without a call.
 */
#include "engine/ui/dropdown.h"

#include "engine/input/input.h"
#include "engine/input/pointer.h"
#include "engine/render/camera.h"
#include "engine/scene/world.h"
#include "engine/text/label.h"
#include "engine/ui/box.h"
#include "engine/ui/scroll_view.h"

namespace tharn {

void Dropdown::SetValue(int index) {
  // Without options the index becomes 0.
  index = Clamp<int>(index, 0, std::max<int>(options.size(), 1) - 1);
  if (std::exchange(value_, index) != index) changed.Emit(index);
}

void Dropdown::ShowNoChoice(std::string text) {
  value_ = -1;
  noChoice_ = std::move(text);
}

void Dropdown::Open() {
  Object& content = rows->content->Self();
  content.DestroyChildren();
  list->SetActive(true);
  Ref<Object> current;
  for (int index = 0; index < std::ssize(options); ++index) {
    PushButton& button = Instantiate<PushButton>(entry, {content});
    button.Self().FindInChildren<Label>()->text = options[index];
    button.chosen = index == value_;
    button.clicked.Connect(Ref(this), [this, index] {
      Close();
      SetValue(index);
    });
    if (button.chosen) current = button.Self();
  }
  HangSheet();
  if (current) rows->Reveal(*current);
}

void Dropdown::HangSheet() {
  const float height = Get<Box>()->Size().y;
  sheet->pin = {Anchor::Top, {0, -height}};
  // The sheet's bounds are read below, so the new entries must be laid out first.
  sheet->LayOutNow();
  const Ref<Camera> camera = Camera::Main();
  if (!camera) return;
  const Rect view = camera->VisibleArea();
  // Flips only from the lower half of the view, where there is more room above.
  if (sheet->Bounds().min.y < view.min.y && Position().y < view.Center().y) {
    sheet->pin = {Anchor::Bottom, {0, height}};
  }
}

void Dropdown::OnLateFrame() {
  const Input& input = Use<Input>();
  const Ref<Object> pressed = Use<Pointer>().Pressed();
  const bool pressedOutside =
      input.KeyDown(KeyCode::Mouse0) && !(pressed && pressed->IsWithin(sheet->Self()));
  if (pressedOutside || input.KeyDown(KeyCode::Escape)) Close();
  caption->text = value_ >= 0 && value_ < std::ssize(options) ? options[value_] : noChoice_;
}

}  // namespace tharn
