/*
 * Lets the player drag skills, items and pets. A press lifts the icon, holding it moves it and
 * after a moment turns the press into a drag, which offers the zones that suit the thing carried.
 * A release tries the drop, ends the drag and puts the icon back, at once or after the server's
 * answers. Three flags track this: held_ while the press lasts, dragging_ once it counts as a
 * drag, and lifted_ until the icon is back.
 */
#include "game/sheet/drag_drop.h"

#include "engine/input/pointer.h"
#include "engine/physics/collider.h"
#include "engine/platform/web_client.h"
#include "engine/render/draw_group.h"
#include "engine/scene/world.h"
#include "engine/text/label.h"
#include "game/data/cst.h"
#include "game/localisation/texts.h"
#include "game/sheet/breeding_screen.h"
#include "game/sheet/item_icon.h"
#include "game/sheet/item_wording.h"
#include "game/sheet/show_player.h"
#include "game/sheet/show_skill_details.h"
#include "game/sheet/skill_icon.h"
#include "game/sheet/skill_slot.h"
#include "game/skills/skill.h"
#include "game/stage/stage_manager.h"

namespace tharn {
namespace {

// How long a press must last to count as a drag, unless the icon has been carried off by then.
constexpr float kWaitForDrag = 0.15f;
// Measured in the icon's local position, unlike the pointer's grip.
constexpr float kCarriedOff = 0.5f;  // icon widths
constexpr float kCarriedOpacity = 0.85f;
constexpr float kSettleSeconds = 0.2f;

void MarkSkillSlots(bool marked) {
  for (const Ref<SkillSlot>& slot : FindAllInScene<SkillSlot>()) slot->MarkAsTarget(marked);
}

}  // namespace

// Checked on the press, while holding and again at the drop, since the answer can change in
// between. An icon without a skill must have its itemIcon set.
bool DragDrop::Conditions() const {
  const Ref<ShowPlayer> sheet = Self().FindInParents<ShowPlayer>();
  if (disabled || (sheet && sheet->isForInspects)) return false;
  if (skillIcon) {
    const Ref<Skill> skill = skillIcon->skill;
    if (!skill || skill->Name().empty() || skill->Name() == "Teleport") return false;
    const Ref<StageManager> stage = FindInScene<StageManager>();
    // A skill in battle needs a stage that is showing and no sheet; any other needs the sheet.
    return skill->isInGame ? stage && stage->showing : static_cast<bool>(sheet);
  }
  const Item& item = itemIcon->item;
  if (!sheet || itemIcon->disabled || (!itemIcon->HasItem() && !itemIcon->HasPet())) return false;
  // Special items stay put unless they are feed.
  return (!item.special || item.slot == "Feed") && item.price >= item.min_price;
}

// For a skill the icon's parent moves, so position and draw group must be reached through here.
Object& DragDrop::Carried() const { return skillIcon ? *Self().Parent() : Self(); }

void DragDrop::OnPointerPress() {
  // After a drop the icon stays lifted until it is put back. Pressing it again in that time would
  // record the wrong start position.
  if (lifted_ || !Conditions()) return;
  sheet_ = Self().FindInParents<ShowPlayer>();
  dragStart_ = RealTime();
  startPosition_ = Carried().LocalPosition();
  // Keeps the icon from jumping to the pointer: with the icon at x 10 and the pointer at 12 the
  // grip is -2, so a pointer at 20 puts the icon at 18.
  grip_ = Carried().Position().XY() - Use<Pointer>().Position();
  held_ = true;
  Lift();
}

void DragDrop::OnPointerHeld() {
  if (!held_ || !Conditions()) return;
  Carried().SetPosition({Use<Pointer>().Position() + grip_, Carried().Position().z});
  const float distance = (Carried().LocalPosition() - startPosition_).XY().Length();
  // Either is enough: a slow press becomes a drag without moving, and a quick one as soon as the
  // icon is more than half a width away.
  if (!dragging_ && (RealTime() - dragStart_ >= kWaitForDrag || distance > kCarriedOff))
    BeginDrag();
}

void DragDrop::OnPointerRelease() {
  if (!held_) return;
  // Picked before EndDrag hides the zones.
  const Hits hits{Use<Pointer>().PickAll(Use<Pointer>().Position())};
  // A press too short to be a drag drops nothing and goes straight back.
  const bool consumed = dragging_ && Conditions() && (skillIcon ? DropSkill(hits) : DropItem(hits));
  EndDrag();
  if (!consumed) return PutBack();
  // The drop may have destroyed the icon, and then there is nothing to put back.
  if (!IsDying()) StartRoutine(PutBackUnlessRedrawn());
}

// A redraw may take the icon out of the player's hand, and then no release reaches it.
void DragDrop::OnHide() {
  if (held_) EndDrag();
  // Also covers an icon that was dropped and still waits for its answer: it is no longer held, but
  // still lifted.
  if (lifted_) PutBack();
}

void DragDrop::Lift() {
  lifted_ = true;
  DrawGroup& group = *Carried().Get<DrawGroup>();
  group.layer = carriedLayer;
  group.escapesClip = true;
  group.opacity = kCarriedOpacity;
}

void DragDrop::PutBack() {
  lifted_ = false;
  Carried().SetLocalPosition(startPosition_);
  DrawGroup& group = *Carried().Get<DrawGroup>();
  group.layer.reset();
  group.escapesClip = false;
  group.opacity = 1;
}

// Without an answer from the server there is no redraw to replace the icon.
Routine DragDrop::PutBackUnlessRedrawn() {
  // Waits for all pending requests, not just the one that the drop sent. The short wait after it
  // gives a redraw time to replace the icon.
  co_await WaitUntil([] { return Use<WebClient>().PendingCount() == 0; });
  co_await RealSeconds(kSettleSeconds);
  PutBack();
}

void DragDrop::BeginDrag() {
  dragging_ = true;
  Use<Pointer>().Claim();
  // EndDrag switches it on again.
  myCollider->SetEnabled(false);
  if (skillIcon) MarkSkillSlots(true);
  if (skillIcon && skillIcon->tooltip) skillIcon->tooltip->SetActive(false);
  // A skill dragged in battle has no sheet, and so no zones or tooltips of one.
  if (!sheet_) return;
  sheet_->currentlyDragging = true;
  sheet_->hideTooltips();
  if (!sheet_->isForDrafts) OfferZones();
}

void DragDrop::OfferZones() {
  const Texts& texts = Texts::Instance();
  // One zone serves three purposes and differs by its caption: reshaping a skill, deleting a pet
  // or selling an item.
  const auto offerSale = [&](const std::string& caption) {
    sheet_->sellZone->FindInChildren<Label>(Search::All)->text = Colored(caption, "red");
    sheet_->sellZone->SetActive(true);
  };
  if (skillIcon) {
    const Skill& skill = *skillIcon->skill;
    if (!skill.is_starter && skill.trueMastery < Cst::MAX_MASTERY_FOR_RESHAPE) {
      offerSale(texts.reshape);
    }
    return;
  }

  const Item& item = itemIcon->item;
  const PetData& pet = itemIcon->pet;
  // Opened in addition to the zones below, for a pet that can still breed.
  if (itemIcon->HasPet() && pet.breeds_left > 0) sheet_->breedingScreen->Open();
  if (item.slot == "Feed") {
    sheet_->feedZone->SetActive(true);
  } else if (item.deleted || pet.deleted) {
    // What was deleted can be bought back, and is not offered for sale.
    sheet_->buyZone->SetActive(true);
  } else {
    if (!item.IsArtifact()) offerSale(itemIcon->HasPet() ? texts.delete_ : texts.sell);
    // Shown for what is not equipped at present.
    sheet_->dropZoneIndicator->SetActive(item.equipped == 0 && !pet.equipped);
  }
}

// Undoes BeginDrag, but also runs after a press that never became a drag, so its steps must do no
// harm then. The breeding panel is left open for a second pet.
void DragDrop::EndDrag() {
  held_ = dragging_ = false;
  myCollider->SetEnabled(true);
  if (skillIcon) MarkSkillSlots(false);
  if (!sheet_) return;
  sheet_->currentlyDragging = false;
  for (const Ref<Object>& zone :
       {sheet_->dropZoneIndicator, sheet_->feedZone, sheet_->sellZone, sheet_->buyZone}) {
    zone->SetActive(false);
  }
}

}  // namespace tharn
