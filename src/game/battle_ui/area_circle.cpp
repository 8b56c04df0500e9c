/*
 * Shows the aim of the skill last given to Output: each frame the circle goes to the caster, to
 * the automatic target or to the pointer, and the last two are brought within range first. Without
 * a caster or a skill it stays where it was.
 */
#include "game/battle_ui/area_circle.h"

#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/scene/world.h"
#include "game/data/tools.h"
#include "game/skills/skill.h"
#include "game/units/character.h"
#include "game/units/map.h"

namespace tharn {
namespace {

constexpr float kAutoAimInterval = 0.08f;

}  // namespace

void AreaCircle::Output(Ref<Character> caster, float range, bool followsMouse, Ref<Skill> skill) {
  caster_ = caster;
  skill_ = skill;
  range_ = range;
  followsMouse_ = followsMouse;
  const bool scatters = skill->HasType("drop") && skill->finalNumberOfInstances > 1 &&
                        skill->radiusBetweenInstances > 0.01f;
  // A scattered drop is drawn two gaps wide: 1.5 between instances gives a circle 3 across.
  sizer->SetLocalScale(scatters ? 2 * skill->radiusBetweenInstances : skill->aoe);
}

void AreaCircle::OnFrame() {
  if (!caster_ || !skill_) return;
  if (!followsMouse_) return SetPosition(caster_->Position());

  // Letting go on the icon would aim by itself, so the circle shows where.
  if (Map::IsClickingOnSkillIcon()) {
    updateTimer_ += DeltaTime();
    if (updateTimer_ < kAutoAimInterval) return;
    updateTimer_ = 0;
    const Vec3 aim = skill_->FinalClickTarget(false, true);
    // A zero vector counts as no target, and the circle falls back on the caster.
    return PlaceInRange((aim == Vec3{} ? caster_->Position() : aim).XY());
  }
  const Input& input = Use<Input>();
  const Vec2 pointer =
      input.Touches().size() > 1 ? input.Touches()[1].position : input.MousePosition();
  PlaceInRange(Camera::Main()->ScreenToWorld(pointer));
}

void AreaCircle::PlaceInRange(Vec2 target) {
  const Vec2 caster = caster_->Position().XY();
  const bool isMelee = skill_->IsMelee();
  // Melee aims are recalculated even when the pointer is within range.
  if (isMelee || !Tools::IsTargetInRange(range_, target, caster)) {
    target = Tools::CalculateTargetInRange(range_, target, caster, isMelee);
  }
  SetPosition(target);
}

}  // namespace tharn
