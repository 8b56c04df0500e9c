// Lets an item, pet or skill icon be carried, and turns the drop into the request that it means.
#pragma once

#include <vector>

#include "engine/scene/component.h"

namespace tharn {

class ItemIcon;
class ShowPlayer;
class Skill;
class SkillIcon;
class SkillSlot;

// These mark the colliders that something can be dropped on.
class DDEquipZone : public Component {};
class UnequipZone : public Component {};
class ItemSell : public Component {};
class ItemBuy : public Component {};
class FeedAll : public Component {};
class BreedingSlot : public Component {};

class DragDrop : public Component {
 public:
  bool disabled = false;

  // Wired by the template, which sets one of the two icons.
  Ref<SkillIcon> skillIcon;
  Ref<ItemIcon> itemIcon;
  Ref<Collider> myCollider;
  int carriedLayer = 0;  // the draw layer of a carried icon

  // Whether the icon may be carried now.
  bool Conditions() const;

  void OnHide() override;
  void OnPointerPress() override;
  void OnPointerHeld() override;
  void OnPointerRelease() override;

 private:
  // What lies under the pointer, front-most first.
  struct Hits {
    template <class T>
    Ref<T> First(auto accepts) const {
      for (const Ref<Object>& object : objects) {
        if (const Ref<T> found = object->Get<T>(); found && accepts(*found)) return found;
      }
      return {};
    }
    template <class T>
    Ref<T> First() const {
      return First<T>([](const T&) { return true; });
    }

    std::vector<Ref<Object>> objects;
  };

  // Carrying (drag_drop.cpp)
  Object& Carried() const;
  void Lift();
  void PutBack();
  Routine PutBackUnlessRedrawn();
  void BeginDrag();
  void OfferZones();
  void EndDrag();

  // Dropping (drag_drop_items.cpp, drag_drop_skills.cpp). These tell whether the drop is consumed:
  // the icon then waits where it is for the redraw.
  bool DropItem(const Hits& hits);
  bool DropMeal(const Hits& hits);
  bool DropOnEquipment(const Hits& hits);
  bool DropSkill(const Hits& hits);
  bool OnDropSkillSlot(SkillSlot& slot);
  void SwapInRun(SkillSlot& slot);
  void AskToReshape();

  Ref<ShowPlayer> sheet_;  // the one that it is on, if any
  Vec3 startPosition_;     // local
  Vec2 grip_;              // from the pointer to the icon
  float dragStart_ = 0;
  bool lifted_ = false;
  bool held_ = false;
  bool dragging_ = false;  // held for long enough, or moved far enough
};

}  // namespace tharn
