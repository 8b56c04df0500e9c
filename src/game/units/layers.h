// The battle's physics layers (`Object::layer`) and drawing orders.
#pragma once

namespace tharn {

class World;

namespace Layer {
inline constexpr int kDefault = 0;
inline constexpr int kEnemyEffect = 6;  // a harmful skill of a demon or guardian
inline constexpr int kGoodGuy = 8;      // the players and pets of this client
inline constexpr int kOtherPlayer = 9;  // those of other clients
inline constexpr int kBadGuy = 10;      // guardians
inline constexpr int kDemon = 11;
inline constexpr int kUninteractive = 12;  // in the air: meets no bodies
inline constexpr int kInteractiveGG = 13;  // charging: meets bodies, but is not pushed by them
inline constexpr int kTrap = 14;
}  // namespace Layer

// Tells the world's physics which layers never touch.
void SetUpLayers(World& world);

// The arena lies below all of these; floating numbers and the HUD go above them.
namespace UnitOrder {
inline constexpr int kGround = -2;  // rings and auras
inline constexpr int kFallen = -1;
inline constexpr int kStanding = 1;
inline constexpr int kWorn = 2;  // stars, shields and glows
inline constexpr int kAirborne = 6;
inline constexpr int kPlate = 8;  // bars and names take this and the next two
}  // namespace UnitOrder

}  // namespace tharn
