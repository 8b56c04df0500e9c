/*
 * Turns an Element into the pieces that skill effects share: pictures, tinted shapes, debris, and
 * whole templates for explosions and muzzle flashes. The Add functions hang a new child on the
 * object they are given, while the templates prepare their animations once and build the children
 * for each new object.
 */
#include "scenes/templates/effect_parts.h"

#include "engine/animation/animator.h"
#include "engine/physics/collider.h"
#include "engine/render/image.h"
#include "engine/render/particles.h"
#include "game/skills/effect_steps.h"
#include "game/skills/traveling_hit.h"

namespace tharn {

Image& AddPicture(Object& parent, SharedAnimationSet set, int order) {
  Object& picture = parent.AddChild("Picture");
  auto& image = picture.Add<Image>(nullptr, order);
  picture.Add<Animator>(std::move(set));
  return image;
}

Image& AddShape(Object& parent, std::string_view sprite, Color color, int order) {
  auto& image = parent.AddChild(std::string(sprite)).Add<Image>(SpriteNamed(sprite), order);
  image.color = color;
  return image;
}

// Opaque for the first 85% of its length, then fading to 0 at the end, which is what leaves
// nothing on show.
AnimationClip OnceOf(std::string_view sequence) {
  AnimationClip clip = ClipOf(sequence);
  clip.opacity = {{0.85f, 1}, {1, 0}};
  return clip;
}

Particles& AddDebris(Object& parent, const Element& element, int count, float radius,
                     float pieceSize) {
  // Distances, speeds and gravity all scale with `radius`, so a burst keeps its shape at any size.
  // `pieceSize` is separate.
  const float size = pieceSize * element.debrisSize;
  // Only pieces that fall and have no direction of their own spin: pebbles do, while shards point
  // along their path and embers rise.
  const bool tumbles = !element.debrisPoints && element.lift < 0;
  auto& debris = parent.AddChild("Debris").Add<Particles>(
      Emission{.sprite = SpriteNamed(element.debris),
               .burst = count,
               .radius = {0.1f * radius, 0.6f * radius},
               .lifetime = {0.35f, 0.75f},
               .speed = {1.2f * radius, 3 * radius},
               .outward = true,
               .gravity = {0, 2 * element.lift * radius},
               .drag = 4,
               .size = {0.6f * size, 1.2f * size},
               .spin = tumbles ? Spread{-400, 400} : Spread{},
               .alongPath = element.debrisPoints,
               .sizeOverLife = {{0.4f, 1}, {1, 0.4f}}},
      EffectOrder::kDebris);
  debris.color = element.color;
  return debris;
}

Object& AddDangerRim(Object& parent, Vec2 size) {
  Object& rim = parent.AddChild("Danger");
  for (const char* sprite : {"telegraph/fill", "ground/ring"}) {
    AddShape(rim, sprite, kDangerColor, EffectOrder::kTelegraph).size = size;
  }
  // Stays hidden until the skill's own code turns it on.
  rim.SetActive(false);
  return rim;
}

Template Explosion(std::string name, const Element& element) {
  AnimationClip flash = OnceOf("hit/" + std::string(element.art));
  // What has faded no longer hurts.
  flash.events = {{0.8f, [](Object& picture) {
                     // The event is handed the picture, and the TravelingHit sits on the root
                     // above it.
                     picture.FindInParents<TravelingHit>()->DeactivateCollider();
                   }}};
  // The set is made once and shared by every explosion of this template.
  return {std::move(name), [element, set = SetOf(std::move(flash))](Object& root) {
            root.Add<CircleCollider>(1.f).role = Collider::Role::Trigger;
            root.Add<TravelingHit>();
            AddPicture(root, set, EffectOrder::kInTheAir);
            AddDebris(root, element, 9, 1.4f, 0.25f);
          }};
}

Template Muzzle(std::string name, const Element& element) {
  return {std::move(name), [set = SetOf(OnceOf("muzzle/" + std::string(element.art)))](
                               Object& root) { AddPicture(root, set, EffectOrder::kInTheAir); }};
}

}  // namespace tharn
