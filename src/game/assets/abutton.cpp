/*
 * Switches a button between its three looks and, with each, whether it takes presses. Disable,
 * Selected and Enable all find the parts first, then tint the whole button from one remembered
 * colour, and set the title after the tint so that its own look has the last word. Presses go
 * through AcceptPresses, which keeps the collider and the PushButton in step.
 */
#include "game/assets/abutton.h"

#include "base/log.h"
#include "engine/physics/collider.h"
#include "engine/render/image.h"
#include "engine/text/label.h"
#include "engine/ui/controls.h"
#include "game/assets/tools_looks.h"
#include "game/data/cst_looks.h"
#include "game/data/tools.h"

namespace tharn {
namespace {

constexpr float kDisabledShade = 0.4f;

}  // namespace

void Abutton::OnCreate() { FindParts(); }

void Abutton::OnFirstFrame() { OriginalColor(); }

void Abutton::OnShow() {
  const bool accepts =
      (myCollider && myCollider->IsEnabled()) || (uiButton && uiButton->interactable);
  // A button that takes no presses when it appears is left alone, or the delayed call would switch
  // on a disabled one.
  if (!accepts || delayedActivateCollider <= 0) return;
  AcceptPresses(false);
  CallLater("DelayedActivateCollider", delayedActivateCollider, [this] { AcceptPresses(true); });
}

void Abutton::Disable(bool withLock) {
  FindParts();
  const Color original = OriginalColor();
  // Shades the remembered colour, not the present one, so disabling twice does not darken twice.
  // Alpha is kept: (1, 0.5, 0) becomes (0.4, 0.2, 0) and just as opaque.
  Tools::color(Self(), (original * kDisabledShade).WithAlpha(original.a), true);
  isEnabled = false;
  // Also stops the delayed call from OnShow, which would make the button take presses again.
  CancelAllCalls();
  AcceptPresses(false);
  if (title) {
    title->gradient.reset();
    title->color = kGrey;
  }
  if (!withLock) return;
  if (thisLock) {
    thisLock->SetActive(true);
  } else {
    Log::Debug("No lock found for {} ()", Name());
  }
}

void Abutton::Selected() {
  FindParts();
  OriginalColor();
  Tools::color(Self(), kGrey, true);
  isEnabled = true;
  softDisabled = true;
  if (thisLock) thisLock->SetActive(false);
  AcceptPresses(false);
  if (title) {
    title->underline = false;
    title->color = kWhite;
    title->gradient = Cst::SELECTED_GRADIENT;
  }
}

void Abutton::Enable(bool /*underline*/, std::string_view otherGradient) {
  FindParts();
  if (gold) gold->SetActive(true);
  if (thisLock) thisLock->SetActive(false);
  Tools::color(Self(), OriginalColor(), true);
  isEnabled = true;
  softDisabled = false;
  AcceptPresses(true);
  if (title) {
    if (!originalTitle.empty()) title->text = originalTitle;
    title->color = kWhite;
    title->gradient =
        otherGradient.empty() ? Cst::WHITE_GRADIENT : Tools::CreateVertexGradient(otherGradient);
  }
}

// A button on a page that has never been shown is given its look before it is created.
void Abutton::FindParts() {
  // Looks only for what is still unset, so parts assigned by hand stay and repeated calls do no
  // harm.
  if (const Ref<Object> child = title ? nullptr : Self().Child("Title"))
    title = child->Get<Label>();
  if (!myCollider) myCollider = Get<Collider>();
  if (!uiButton) uiButton = Get<PushButton>();
}

// Taken once and before any tint, or a button that starts disabled would stay dim for good.
Color Abutton::OriginalColor() {
  if (!originalColor_) {
    const Ref<Image> face = Self().FindInChildren<Image>();
    originalColor_ = face ? Tools::OrWhite(face->color) : kWhite;
  }
  return *originalColor_;
}

void Abutton::AcceptPresses(bool accept) {
  if (myCollider) myCollider->SetEnabled(accept);
  if (uiButton) uiButton->interactable = accept;
}

}  // namespace tharn
