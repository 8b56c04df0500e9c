/*
 * Edits a text as characters and draws it through a label that is indexed in UTF-8 bytes. In the
 * input phase TextFocus hands the frame's keystrokes to the one focused field, whose Take changes
 * the LineEditor and emits `changed` if the text is now different. OnLateFrame rebuilds the label,
 * caret and highlights from the editor, so the editing methods never touch what is drawn. Focus
 * lives in TextFocus alone: a field has it exactly while TextFocus points at it.
 */
#include "engine/ui/text_field.h"

#include "base/strings.h"
#include "engine/input/input.h"
#include "engine/input/pointer.h"
#include "engine/render/camera.h"
#include "engine/render/draw_group.h"
#include "engine/render/image.h"
#include "engine/scene/world.h"
#include "engine/text/label.h"
#include "engine/ui/box.h"

namespace tharn {

// Knows which field has the keyboard, and hands it each frame's keystrokes.
class TextFocus {
 public:
  // The callback keeps `this`, so the object must stay where it is for as long as the world runs
  // its frames.
  explicit TextFocus(World& world) : input_(world.Use<Input>()), pointer_(world.Use<Pointer>()) {
    world.EachFrame(Phase::Input, [this] { Deliver(); });
  }

  Ref<TextField> field;

 private:
  // A press outside the field blurs it before the keystrokes are handed out, so keys of that same
  // frame no longer reach it. `field` is read anew for each stroke, because Take may blur it or,
  // on Tab, move the focus; the strokes that follow then go to the new field.
  void Deliver() {
    const bool pressed = input_.KeyDown(KeyCode::Mouse0);
    // A field that this very press has opened keeps the focus.
    if (field && pressed && pointer_.Pressed() != &field->Self() &&
        field->lastUsed_ != RealTime()) {
      field->Blur();
    }
    for (const Keystroke& stroke : input_.Keystrokes()) {
      if (field && field->interactable) field->Take(stroke);
    }
  }

  const Input& input_;
  const Pointer& pointer_;
};

namespace {

constexpr char32_t kMaskCharacter = U'•';
constexpr float kBlinkSeconds = 1.06f;

}  // namespace

std::string TextField::Text() const { return EncodeUtf8(editor_.Text()); }

// Setting the text it already has emits nothing, so a `changed` handler may write the same text
// back without a loop.
void TextField::SetText(std::string_view text) {
  const std::u32string characters = DecodeUtf8(text);
  if (characters == editor_.Text()) return;
  editor_.SetText(characters);
  changed.Emit(Text());
}

bool TextField::HasFocus() const { return GetWorld().Use<TextFocus>().field == this; }

// The focus has already moved when the previous field emits editEnded, so a handler sees the new
// owner. The caret goes to the end of the text, and lastUsed_ marks the frame for TextFocus, which
// would otherwise take the opening press for one outside.
void TextField::Focus() {
  if (HasFocus() || !IsShown()) return;
  const Ref<TextField> previous = std::exchange(Use<TextFocus>().field, this);
  editor_.MoveTo(editor_.Text().size(), false);
  lastUsed_ = RealTime();
  if (previous) previous->editEnded.Emit(previous->Text());
}

void TextField::Blur() {
  if (!HasFocus()) return;
  // Cleared before the signal, so a handler that calls Blur again returns at once.
  Use<TextFocus>().field = nullptr;
  Use<Input>().textCaret.reset();
  if (IsLive()) editEnded.Emit(Text());
}

void TextField::OnPointerPress() {
  if (!interactable) return;
  // The claim keeps a ScrollView around the field from turning the press into a drag, so that
  // moving the pointer selects text instead.
  Use<Pointer>().Claim();
  Focus();
  // Has to follow Focus, which puts the caret at the end.
  editor_.MoveTo(PositionUnderPointer(), false);
  lastUsed_ = RealTime();
}

void TextField::OnPointerHeld() {
  if (HasFocus()) editor_.MoveTo(PositionUnderPointer(), true);
}

// IndexAt counts bytes of the drawn text, the editor counts characters. In a masked field each dot
// takes 3 bytes, so byte 6 is position 2.
size_t TextField::PositionUnderPointer() const {
  const size_t index = label->IndexAt(Use<Pointer>().PositionIn(label->Self()));
  return CharacterCount(std::string_view(label->text).substr(0, index));
}

void TextField::Take(const Keystroke& stroke) {
  // While an input method is composing, the keys are its own.
  if (stroke.text.empty() && !Use<Input>().Composition().empty()) return;
  // Kept for comparison: Backspace at the very start changes nothing and so emits nothing. Keys
  // that only move the caret or the focus return from the switch before that comparison.
  const std::u32string before = editor_.Text();
  lastUsed_ = RealTime();
  switch (stroke.key) {
    case KeyCode::None:
      editor_.Insert(DecodeUtf8(stroke.text), characterLimit);
      break;
    case KeyCode::Backspace:
    case KeyCode::Delete:
      editor_.Erase(stroke.key == KeyCode::Delete, stroke.control);
      break;
    case KeyCode::LeftArrow:
    case KeyCode::RightArrow:
      return editor_.Step(stroke.key == KeyCode::RightArrow, stroke.control, stroke.shift);
    case KeyCode::Home:
    case KeyCode::End:
      return editor_.MoveTo(stroke.key == KeyCode::End ? before.size() : 0, stroke.shift);
    case KeyCode::Tab:
      return FocusNeighbour(!stroke.shift);
    case KeyCode::Escape:
      return Blur();
    case KeyCode::Return:
      // Blur comes first, which is what puts editEnded ahead of `submitted`.
      Blur();
      return submitted.Emit(Text());
    default:
      if (stroke.control) TakeShortcut(stroke);
  }
  if (editor_.Text() != before) changed.Emit(Text());
}

void TextField::TakeShortcut(const Keystroke& stroke) {
  std::string& clipboard = Use<Input>().clipboard;
  if (stroke.key == KeyCode::A) editor_.SelectAll();
  if (stroke.key == KeyCode::V) editor_.Insert(DecodeUtf8(clipboard), characterLimit);
  // Without a selection, or in a masked field, copy and cut leave the clipboard as it was, and cut
  // erases nothing.
  if ((stroke.key == KeyCode::C || stroke.key == KeyCode::X) && editor_.HasSelection() && !masked) {
    clipboard = EncodeUtf8(editor_.Selection());
    if (stroke.key == KeyCode::X) editor_.Erase(false, false);
  }
}

void TextField::FocusNeighbour(bool forwards) {
  std::vector<Ref<TextField>> fields = FindAllInScene<TextField>();
  std::erase_if(fields, [this](const Ref<TextField>& field) {
    return !field->interactable || DrawLayerOf(field->Self()) != DrawLayerOf(Self());
  });
  if (fields.empty()) return;
  const size_t here = std::ranges::find(fields, Ref(this)) - fields.begin();
  // Going back adds size - 1 rather than subtracting 1, which would wrap below zero in an unsigned
  // index. Of three fields, the first goes back to (0 + 2) % 3 = 2, and the last goes forwards to
  // 3 % 3 = 0.
  TextField& next = *fields[(here + (forwards ? 1 : fields.size() - 1)) % fields.size()];
  next.Focus();
  next.editor_.SelectAll();
}

// Besides the text itself, the length of the result turns a character position into a byte index
// of the label. For position 1 in "é1" that is 2 bytes, or 3 when masked.
std::string TextField::Shown(size_t end) const {
  return EncodeUtf8(masked ? std::u32string(end, kMaskCharacter) : editor_.Text().substr(0, end));
}

void TextField::OnLateFrame() {
  Input& input = Use<Input>();
  const bool focused = HasFocus();
  const std::string composition = focused && !masked ? input.Composition() : "";
  const size_t caretIndex = Shown(editor_.Caret()).size();
  label->literal = true;
  // Text that is still being composed is drawn at the caret but is not in the editor, so Text()
  // leaves it out.
  label->text = Shown(editor_.Text().size()).insert(caretIndex, composition);
  placeholder->SetActive(label->text.empty());

  if (view->Size() == Vec2{}) view->LayOutNow();
  if (label->wrap) label->box = {view->Size().x, 0};
  // The caret stands behind the composed text. Without the focus index 0 is used, which brings a
  // long text back to its beginning.
  const Rect spot = label->CaretAt(focused ? caretIndex + composition.size() : 0);
  KeepInView(spot.Grown(caret->size.x));
  caret->size.y = spot.Height() * 0.85f;
  caret->Self().SetLocalPosition(spot.Center());
  // Counted from the last use, so the caret is visible right after a keystroke: shown for the
  // first 0.53 s of each period, hidden for the next 0.53 s.
  caret->SetActive(focused && std::fmod((RealTime() - lastUsed_) / kBlinkSeconds, 1.f) < 0.5f);

  if (!composition.empty()) {
    Highlight(caretIndex, caretIndex + composition.size());
  } else if (focused) {
    Highlight(Shown(editor_.SelectionStart()).size(), Shown(editor_.SelectionEnd()).size());
  } else {
    Highlight(0, 0);
  }
  // Comes after KeepInView, which may have moved the label that the transform is taken from.
  if (const Ref<Camera> camera = Camera::Main(); camera && focused) {
    input.textCaret = (camera->ScreenFromWorld() * label->Self().Transform()).Bounds(spot);
  }
}

// Marks are reused and never destroyed: missing ones are added, surplus ones hidden. With one area
// and three marks, the first is placed and `i` becomes 1, which hides the other two. A mark gets
// highlightColor only when it is made, so a later change does not reach those that exist.
void TextField::Highlight(size_t from, size_t to) {
  const std::vector<Rect> areas = from < to ? label->SelectionAreas(from, to) : std::vector<Rect>();
  while (highlights->Children().size() < areas.size()) {
    highlights->AddChild("Highlight").Add<ColorRect>(Vec2{}, highlightColor);
  }
  for (size_t i = 0; Object * mark : highlights->Children()) {
    mark->SetActive(i < areas.size());
    if (i >= areas.size()) continue;
    mark->SetLocalPosition(areas[i].Center());
    mark->Get<ColorRect>()->size = areas[i++].Size();
  }
}

void TextField::KeepInView(const Rect& spot) {
  const Rect area = view->Area();
  Vec2 position;
  if (label->wrap) {
    // The label moves only as far as the caret's line needs, and never below the view's top edge.
    // With a view from -1 to 1 and a caret from -5 to -4.5, y may lie between 4 and 5.5.
    const float lowest = std::max(area.max.y, area.min.y - spot.min.y);
    position.y =
        Clamp(label->Self().LocalPosition().y, lowest, std::max(lowest, area.max.y - spot.max.y));
  } else {
    // As far right as it goes, unless that would push the caret out or leave the right end empty.
    const float start = area.min.x + caret->size.x;
    // The width that does not fit, with a caret's breadth kept free at both ends. A view from 0 to
    // 10, a caret of 0.1 and a text of 14 give 4.2, so x stays between -4.1 and 0.1. A text that
    // fits gives 0 and stays at the start.
    const float hidden = std::max(0.f, label->Measure().x + 2 * caret->size.x - area.Width());
    const float wanted =
        Clamp(label->Self().LocalPosition().x, area.min.x - spot.min.x, area.max.x - spot.max.x);
    position.x = Clamp(wanted, start - hidden, start);
  }
  label->Self().SetLocalPosition(position);
}

}  // namespace tharn
