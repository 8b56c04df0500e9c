// What the skills' effects are put together from. Each element has one colour and one kind of
// debris, so that fire, ice, lightning, force and blades can be told apart at a glance.
#pragma once

#include <string>
#include <string_view>

#include "base/color.h"
#include "engine/animation/animation_set.h"
#include "engine/scene/template.h"

namespace tharn {

class Image;
class Particles;
class World;

struct Element {
  std::string_view art;  // The name of its "hit/" and "muzzle/" sequences.
  Color color;
  std::string_view debris;
  float debrisSize = 1;
  bool debrisPoints = false;  // It points the way it flies instead of tumbling.
  float lift = 0;             // Embers rise, and stones fall.
  std::string_view trail = "particle/dot";
};

// clang-format off
inline constexpr Element kFire{"fire", Color::Hex(0xFFA030), "particle/dot", 0.6f, false, 1.2f, "particle/smoke"};
inline constexpr Element kIce{"ice", Color::Hex(0xA8E4FF), "particle/shard", 1.5f, true, -0.5f, "particle/snowflake"};
inline constexpr Element kLightning{"electric", Color::Hex(0xD8C0FF), "particle/spark", 1.8f, true, 0, "particle/twinkle"};
inline constexpr Element kVoid{"void", Color::Hex(0xF050E8), "particle/twinkle", 1.1f, false, 0, "particle/glow"};
inline constexpr Element kPoison{"poison", Color::Hex(0xA8E030), "particle/bubble", 0.8f, false, 0.6f, "particle/bubble"};
inline constexpr Element kSteel{"steel", Color::Hex(0xE8F0FF), "particle/spark", 1.6f, true};
inline constexpr Element kForce{"steel", kWhite, "particle/pebble", 0.9f, false, -1.8f};
inline constexpr Element kBlood{"blood", Color::Hex(0xE02038), "particle/dot", 0.6f, false, -1.6f};
inline constexpr Element kLife{"poison", Color::Hex(0x80FF98), "particle/cross", 1.1f, false, 1.4f};
// clang-format on

// A child that shows the set's pictures.
Image& AddPicture(Object& parent, SharedAnimationSet set, int order);
// A child with a white sprite, tinted.
Image& AddShape(Object& parent, std::string_view sprite, Color color, int order);
// Plays the sequence once, and shows nothing afterwards.
AnimationClip OnceOf(std::string_view sequence);

// Throws pieces out to about `radius`. Both that and `pieceSize` are in the parent's units.
Particles& AddDebris(Object& parent, const Element& element, int count, float radius,
                     float pieceSize);
// A hidden red outline of that size, for an enemy's effect.
Object& AddDangerRim(Object& parent, Vec2 size);

// Both have a radius of 1. The first can hit, if its skill makes it.
Template Explosion(std::string name, const Element& element);
Template Muzzle(std::string name, const Element& element);

void AddAreaEffects(World& world);
void AddProjectileEffects(World& world);

}  // namespace tharn
