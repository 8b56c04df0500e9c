#include "game/assets/acheckbox.h"

#include "engine/physics/collider.h"
#include "engine/render/image.h"
#include "engine/text/label.h"
#include "game/localisation/texts.h"

namespace tharn {

void Acheckbox::OnCreate() { FindParts(); }

// The page above a box is shown first, and may reach the box before it is created.
void Acheckbox::FindParts() {
  if (originalTitle.empty()) originalTitle = title->text;
  if (!myCollider) myCollider = Get<Collider>();
}

void Acheckbox::Translate() {
  FindParts();
  title->text = Texts::Instance().optionsLabels[originalTitle];
}

bool Acheckbox::IsChecked() const { return icon->sprite == spriteOn; }

void Acheckbox::SetChecked(bool checked) {
  FindParts();
  icon->sprite = checked ? spriteOn : spriteOff;
  myCollider->SetEnabled(!checked);
}

}  // namespace tharn
