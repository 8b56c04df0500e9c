// A place for one skill, on the sheet or in the battle's bars.
#pragma once

#include "engine/scene/component.h"

namespace tharn {

class Image;
class ShowPlayer;
class Skill;

class SkillSlot : public Component {
 public:
  int slot = 0;
  Ref<Skill> skill;

  // Wired by the scene; all but the collider may be absent.
  Ref<ShowPlayer> showPlayer;
  Ref<Collider> myCollider;
  Ref<Object> border;  // in battle, shown while a survivor run is paused
  Ref<Image> lockSprite;
  Ref<Image> deposerSprite;  // lights up where a carried skill may be dropped
  Ref<Object> AutocastAnim;
  Ref<Object> autocastSwitch;

  // By the account of its sheet.
  void UpdateLocks();
  void Locked();
  void Unlocked();
  bool IsLocked() const;
  void UpdateAutocastAnim();
  void MarkAsTarget(bool marked);
};

}  // namespace tharn
