// Which way a unit faces, and which animation it plays.
#include "base/lists.h"
#include "base/log.h"
#include "engine/animation/animator.h"
#include "engine/render/image.h"
#include "game/assets/sound_manager.h"
#include "game/data/cst.h"
#include "game/units/character.h"

namespace tharn {
namespace {

// Seconds. A unit still in "death" by then stays in it, because Idle asks without `reset`.
constexpr float kDeathBeforeIdle = 5;

}  // namespace

std::string Character::Cardinal(Vec3 point) const {
  constexpr auto kFromSouth = Cst::Names("S", "SE", "E", "NE", "N", "NW", "W", "SW");
  const Vec2 way = (point - Position()).XY();
  if (way.Length() <= kTiny) return "S";
  // Adding 90 makes south sector 0, 360 keeps the sum positive, and 22.5 centres each sector on
  // its direction. East, at 0 degrees, gives 472.5 / 45, so sector 10, which wraps to 2, "E".
  const int sector = FloorToInt((way.Angle() + 90 + 360 + 22.5f) / 45);
  return std::string(kFromSouth[static_cast<unsigned>(sector) % kFromSouth.size()]);
}

void Character::FlipTowards(Vec3 startingPos, Vec3 point) {
  if (!IsDemon()) {
    lastCardinal = Cardinal(point);
    Idle();
    return;
  }
  // A point straight above or below favours neither side, so the demon keeps its facing.
  if (startingPos.x == point.x) return;
  const bool west = startingPos.x > point.x;
  lastCardinal = west ? "W" : "E";
  // A negative x scale means mirrored to the west. The room is called only when that has to
  // change.
  if (west != (skin->Self().LocalScale().x < 0)) {
    view->Call<&Character::FlipX>(rooms::Target::All, west, false);
  }
}

void Character::FlipX(bool yesNo, bool forceFlip) {
  const Vec2 scale = skin->Self().LocalScale();
  // `forceFlip` mirrors the figure whichever way it faces, and `yesNo` then has no say.
  if (forceFlip || yesNo != (scale.x < 0)) skin->Self().SetLocalScale({-scale.x, scale.y});
}

void Character::PlayAnim(std::string anim) {
  animator->Play(anim);
  if (anim == "death") {
    animator->Play("hit_stop");
    animator->Play("attack_stop");
  }
}

void Character::PlayLocalAnim(std::string animName, bool reset) {
  if (currentAnim == "death" && animName != "death" && !reset) return;
  if (IsPlayer() && animName == "death") Log::Info("Did play death");
  if (view->IsMine()) {
    // Repeated with each animation; a copy that is already mirrored ignores it.
    if (IsDemon() && lastCardinal.ends_with('W')) {
      view->Call<&Character::FlipX>(rooms::Target::All, true, false);
    }
    view->Call<&Character::PlayAnim>(rooms::Target::All, animName);
  }
  // Noted here by whichever copy runs this, owner or not, since PlayAnim does not record it.
  currentAnim = std::move(animName);
  // A player that has been brought back in the meantime turns the way it faced.
  if (IsPlayer() && currentAnim == "death") CallLater("Idle", kDeathBeforeIdle, [this] { Idle(); });
}

void Character::PlayAnimIfNotAlready(std::string animName) {
  if (currentAnim != animName) PlayLocalAnim(std::move(animName));
}

// Facing is part of the animation's name, so a turn counts as a new animation, except for demons,
// which turn by mirroring.
void Character::Idle() { PlayAnimIfNotAlready(IsDemon() ? "idleE" : "idle" + lastCardinal); }

void Character::PlayAchievementSound() { SoundManager::Instance().ui->PlayLootSound(); }

}  // namespace tharn
