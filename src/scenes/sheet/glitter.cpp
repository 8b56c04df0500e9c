/*
 * Builds the glows, turning rays and sparks that draw the eye to an icon or a button. Every effect
 * goes through Animate, which wraps a clip in a set with one state and runs it on real time. Key
 * times in the clips run from 0 to 1 over the clip's length, so a longer clip is the same motion,
 * slower.
 */
#include "scenes/sheet/glitter.h"

#include "engine/animation/animator.h"
#include "engine/render/draw_group.h"
#include "engine/render/image.h"
#include "engine/render/particles.h"
#include "game/data/cst_looks.h"

namespace tharn {
namespace {

Image& AddLight(Object& parent, const char* name, const Sprite* sprite, Color color, float size) {
  auto& light = parent.AddChild(name).Add<Image>(sprite);
  light.size = Vec2{size, size};
  light.color = color;
  light.blend = Blend::Additive;
  return light;
}

}  // namespace

void Animate(Object& object, AnimationClip clip) {
  auto set = std::make_shared<AnimationSet>();
  set->initial = "play";
  set->states["play"] = {.clip = std::move(clip)};
  object.Add<Animator>(std::move(set)).realTime = true;
}

void Pulse(Object& object) {
  Animate(object, {.seconds = 1.6f, .loop = true, .opacity = {{0, 1}, {0.5f, 0.4f}, {1, 1}}});
}

Object& AddHalo(Object& parent, std::string name, Color color, float size) {
  Object& halo = parent.AddChild(std::move(name));
  Pulse(AddLight(halo, "Glow", SpriteNamed("particle/glow"), color, size).Self());
  // The rays turn on an object of their own, so the pulse of the glow leaves them alone. 0 and
  // -360 degrees look the same, which hides the seam of the loop.
  Animate(AddLight(halo, "Rays", ClipOf("loot/rays").frames.at(0), color, size).Self(),
          {.seconds = 14, .loop = true, .rotation = {{0, 0}, {1, -360}}});
  return halo;
}

// Grade 1 gives a halo of 2.15 units for 1.7 seconds with 8 sparks; grade 4 gives 3.2 units for
// 3.2 seconds with 32. The colour is read at grade + 1, so the table needs an entry 5.
Template Reveal(std::string name, int grade) {
  return {std::move(name), [grade](Object& root) {
            const Color color = Cst::MASTERY_COLOR_RGBA[grade + 1];
            Object& halo = AddHalo(root, "Halo", color, 1.8f + 0.35f * grade);
            // The halo has no picture itself; the group lets its fade reach the glow and the rays
            // below it.
            halo.Add<DrawGroup>();
            Animate(halo, {.seconds = 1.2f + 0.5f * grade,
                           .scale = {{0, {0.3f, 0.3f}}, {0.12f, {1, 1}}},
                           .opacity = {{0, 1}, {0.5f, 1}, {1, 0}}});
            auto& sparks = root.AddChild("Sparks").Add<Particles>(
                Emission{.sprite = SpriteNamed("particle/twinkle"),
                         .burst = 8 * grade,
                         .realTime = true,
                         .radius = {0.3f},
                         .lifetime = {0.6f, 1.3f},
                         .speed = {1, 2.0f + 0.5f * grade},
                         .outward = true,
                         .drag = 2.5f,
                         .size = {0.12f, 0.3f}});
            sparks.color = Lerp(color, kWhite, 0.5f);
          }};
}

}  // namespace tharn
