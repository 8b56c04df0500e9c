// What a unit looks like to the person at each client, and which way it faces.
#include <gmock/gmock.h>

#include "engine/animation/animator.h"
#include "engine/render/image.h"
#include "game/units/buff_anim.h"
#include "game/units/player_status.h"
#include "support/game/skirmish.h"
#include "support/seeding.h"

namespace tharn {
namespace {

// The tint that two tests below expect of a unit whose isImune is set and which shows no stronger
// state.
constexpr Color kImmune{1, 0.92156863f, 0.015686275f};

// The figure is flipped by a negative x scale on the skin's own object, so any scale of zero or
// above counts as not mirrored.
bool IsMirrored(const Character& unit) { return unit.skin->Self().LocalScale().x < 0; }

TEST(Looks, TheFirstStateThatAppliesTintsTheFigure) {
  Skirmish fight(
      {.seed = [](auto& db, auto& user) { seed::Pet(db, user.main_id, "Cerberus", 1, 0); }});
  fight.HoldEnemies();
  Demon& demon = fight.AddDemon("wasp");
  Player& hero = fight.Hero();
  Pet& pet = *hero.myPets.at(0);
  // Taken before any state is set, so the loop compares the pet with the colour it started with.
  const Color petsOwn = pet.skin->color;

  struct Case {
    bool charging;
    float slow;
    bool immune;
    Color tint;
  };
  // Charging beats slow, slow beats immune. The first three rows drop the leading state one at a
  // time, the fourth must bring white back after the immune tint, and the last shows that charging
  // needs no other state beside it.
  const Case cases[] = {
      {true, 0.3f, true, {1, 0.39f, 0.39f}},
      {false, 0.3f, true, {0.39f, 0.39f, 1}},
      {false, 0, true, kImmune},
      {false, 0, false, kWhite},
      {true, 0, false, {1, 0.39f, 0.39f}},
  };
  for (const Case& c : cases) {
    // The pet gets the same three states as the others, so its unchanged colour can't come from
    // missing flags.
    for (Character* unit : std::initializer_list<Character*>{&demon, &hero, &pet}) {
      unit->isCharging = c.charging;
      unit->currentSlowMultiplier = c.slow;
      unit->isImune = c.immune;
    }
    fight.party.Step();
    EXPECT_EQ(demon.skin->color, c.tint);
    EXPECT_EQ(hero.skin->color, c.tint);
    EXPECT_EQ(pet.skin->color, petsOwn) << "a pet keeps its colours";
  }

  // A fallen demon and a shade take their own look over everything else.
  demon.dying = true;
  // Both units still carry isCharging from the last row, so the red tint would show here if the
  // fallen and shade looks did not win over it.
  hero.isShade = true;
  fight.party.Step();
  EXPECT_EQ(demon.skin->color, (Color{1, 1, 1, 0.55f}));
  EXPECT_EQ(hero.skin->color, (Color{0, 0, 0, 0.5f}));
  // A shade is also drawn one step lower in the sorting order than the living hero.
  EXPECT_EQ(hero.skin->order, hero.originalOrder - 1);
}

TEST(Looks, AFallenGuardianFadesAfterAHundredFramesButVulpyroNever) {
  Skirmish fight;
  fight.HoldEnemies();
  Guardian& boss = fight.AddGuardian("Minos");
  Guardian& vulpyro = fight.AddGuardian("Vulpyro", 1, Skirmish::kCentre - Vec3{25, 0});
  boss.dying = vulpyro.dying = true;
  // Gives the dying vulpyro a state tint to show. Had it taken a fallen look instead, the last
  // check would not find this colour.
  vulpyro.isImune = true;

  // The count waits while the game is paused.
  fight.Stage().showing = true;
  // If these 30 paused frames counted, the fade would be well under way after the next 101, and
  // the alpha of 1 expected there would fail.
  for (int frame = 0; frame < 30; ++frame) fight.party.Step();
  fight.Stage().showing = false;
  for (int frame = 0; frame < 101; ++frame) fight.party.Step();
  EXPECT_EQ(boss.skin->color.a, 1);
  fight.party.Step();
  EXPECT_FLOAT_EQ(boss.skin->color.a, 0.9f);
  fight.party.Step();
  // Each frame multiplies the alpha by 0.9: 1, then 0.9, then 0.81. Taking away a fixed 0.1 would
  // give 0.8.
  EXPECT_FLOAT_EQ(boss.skin->color.a, 0.81f);
  EXPECT_EQ(vulpyro.skin->color, kImmune) << "tinted as if it stood";
}

TEST(Looks, SomeFiguresStandAboveOrBelowTheirPivotsAndAPetVulpyroOnIt) {
  Skirmish fight({.seed = [](server::Database& db, const UserData& user) {
    seed::Pet(db, user.main_id, "Vulpyro", 1, 0);
    seed::Pet(db, user.main_id, "Phlegyas", 1, 1);
  }});
  fight.HoldEnemies();
  const auto height = [](const Character& unit) { return unit.skin->Self().LocalPosition().y; };
  const Player& hero = fight.Hero();
  // Stops the test if a pet is missing, since the loop below would pass over an empty list without
  // checking anything.
  ASSERT_EQ(hero.myPets.size(), 2u);
  // The height is chosen by type and not by index, so the order of myPets does not matter.
  for (const Ref<Pet>& pet : hero.myPets) {
    EXPECT_FLOAT_EQ(height(*pet), pet->type == "Phlegyas" ? 0.5f : 0) << pet->type;
  }
  // The same name stands at 0 as a pet and at 0.2 as a guardian, so the lift depends on the kind
  // of unit as well as its type.
  EXPECT_FLOAT_EQ(height(fight.AddGuardian("Vulpyro")), 0.2f);
  EXPECT_FLOAT_EQ(height(fight.AddGuardian("Nimrod", 1, Skirmish::kCentre - Vec3{25, 0})), -0.1f);
}

TEST(Looks, SomePlayersFiguresAreRaisedOrLoweredOnEveryClient) {
  using Lift = std::pair<const char*, float>;
  const std::vector<Lift> rooms[] = {{{"Lila", -0.4f}, {"Alaric", -0.2f}},
                                     {{"Korgar", 0.92f}, {"Talos", 0.35f}}};
  for (const std::vector<Lift>& lifts : rooms) {
    // Counts the calls of the seed function, which gives the first player it is called for the
    // first skin of the pair. It starts again at 0 for each room.
    size_t next = 0;
    Skirmish fight({.players = 2, .seed = [&](server::Database& db, const UserData& user) {
                      seed::WornSkin(db, user.id, lifts[next++].first);
                    }});
    for (int owner = 0; owner < 2; ++owner) {
      for (int client = 0; client < 2; ++client) {
        const Player& copy = fight.Copy(fight.Hero(owner), client);
        // Confirms that the seeded skins reached the players in the expected order before the
        // heights are compared.
        EXPECT_EQ(copy.type, lifts[owner].first);
        EXPECT_FLOAT_EQ(copy.skin->Self().LocalPosition().y, lifts[owner].second)
            << copy.type << " at client " << client;
      }
    }
  }
}

TEST(Looks, WhatIsInvisibleToTheViewerHidesWithItsPlateAndItsStun) {
  Skirmish fight({.players = 2});
  fight.HoldEnemies();
  Guardian& boss = fight.AddGuardian("Minos");
  Player& hero = fight.Hero();
  Player& guest = fight.Hero(1);
  // The guest as the host's client holds it. The checks on the guest's look read this copy, not
  // the guest's own object.
  Player& other = fight.Copy(guest, 0);
  for (Character* unit : std::initializer_list<Character*>{&hero, &guest, &boss}) {
    fight.Do(*unit, [&] { unit->isInvisible = unit->isStunned = true; });
  }
  // The lambda names Image& as its return type because a deduced one would return a copy, and the
  // later checks would then read an icon that never changes.
  const Image& buffIcon = fight.gamers[0]->Do([&]() -> Image& {
    Object& worn = other.worn->AddChild("Buff");
    BuffAnim& look = worn.Add<BuffAnim>();
    look.icon = worn.Add<Image>();
    other.currentBuffAnims.emplace_back(look);
    return *look.icon;
  });
  // Fading may sit in the colour's alpha or in the opacity, so the checks compare the product of
  // both.
  const auto seenOf = [](const Image& image) { return image.color.a * image.opacity; };
  fight.Run(0.3);
  // The states were set on the guest's own object. Until they have reached the host's copy, the
  // checks below would say nothing.
  ASSERT_TRUE(other.isInvisible && other.isStunned);

  // Seen by the host: itself and its friend faintly, the guardian not at all.
  EXPECT_EQ(hero.skin->opacity, 0.55f);
  EXPECT_EQ(other.skin->opacity, 0.55f);
  EXPECT_TRUE(other.status->IsShown() && other.stunAnim->IsShown());
  EXPECT_FLOAT_EQ(seenOf(buffIcon), 0.6f * 0.4f);
  EXPECT_EQ(other.animator->GetFloat("castAnimSpeed"), 0);
  EXPECT_EQ(boss.skin->opacity, 0);
  EXPECT_FALSE(boss.status->IsShown() || boss.stunAnim->IsShown());

  // Players who may fight one another see a glimmer of each other, and no more.
  fight.Stage().friendlyFire = true;
  fight.party.Step();
  EXPECT_EQ(other.skin->opacity, 0.1f);
  EXPECT_EQ(seenOf(buffIcon), 0);
  EXPECT_FALSE(other.status->IsShown() || other.colliderVisual->IsShown());
  EXPECT_FALSE(other.stunAnim->IsShown());
  // The guest is still stunned here, yet the speed is no longer held at 0 as it was for a friend.
  EXPECT_EQ(other.animator->GetFloat("castAnimSpeed"), other.currentAnimSpeed);

  // Only the invisibility ends. The stun stays on, which is why its animation must come back
  // below, and friendlyFire stays on too.
  fight.Do(guest, [&] { guest.isInvisible = false; });
  fight.Run(0.3);
  EXPECT_EQ(other.skin->opacity, 1);
  EXPECT_EQ(seenOf(buffIcon), 1);
  EXPECT_TRUE(other.status->IsShown() && other.colliderVisual->IsShown());
  EXPECT_TRUE(other.stunAnim->IsShown());
}

TEST(Facing, EightWaysTowardsAPointAndSouthOnTheSpot) {
  Skirmish fight;
  const Player& hero = fight.Hero();
  struct Case {
    Vec2 way;
    const char* facing;
  };
  // The rows 0.3 and 0.5 lie on either side of the border between N and NE: about 17 and 27
  // degrees off north, where equal eighths meet at 22.5. The zero vector has no direction and
  // falls back to S.
  const Case cases[] = {
      {{0, 1}, "N"},    {{1, 1}, "NE"},    {{1, 0}, "E"},  {{1, -1}, "SE"},
      {{0, -1}, "S"},   {{-1, -1}, "SW"},  {{-1, 0}, "W"}, {{-1, 1}, "NW"},
      {{0.3f, 1}, "N"}, {{0.5f, 1}, "NE"}, {{0, 0}, "S"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(hero.Cardinal(hero.Position() + Vec3{c.way.x * 5, c.way.y * 5}), c.facing)
        << c.way.x << ", " << c.way.y;
  }
}

TEST(Facing, ADemonLooksWestByBeingMirroredOnEveryClient) {
  Skirmish fight({.players = 2});
  fight.HoldEnemies();
  Demon& demon = fight.AddDemon("wasp");
  Demon& seen = fight.Copy(demon, 1);
  fight.Do(demon, [&] {
    // Set before the animation is played, since the mirroring checked below follows from this
    // facing.
    demon.lastCardinal = "NW";
    demon.PlayLocalAnim("attack");
  });
  fight.RunUntil([&] { return seen.animator->Playing(AnimationLayer::Action) == "attack"; });
  EXPECT_TRUE(IsMirrored(demon) && IsMirrored(seen));

  // The target is 5 to the right and 1 up, about 11 degrees off east, so it counts as E and not
  // NE.
  fight.Do(demon, [&] { demon.FlipTowards(demon.Position(), demon.Position() + Vec3{5, 1}); });
  fight.Run(0.2);
  EXPECT_FALSE(IsMirrored(demon) || IsMirrored(seen));
  EXPECT_EQ(demon.lastCardinal, "E");

  // Called twice to show that it sets the mirrored state and does not toggle it. The later call
  // with true as its second argument turns the figure back.
  demon.FlipX(true, false);
  demon.FlipX(true, false);
  EXPECT_TRUE(IsMirrored(demon)) << "once";
  demon.FlipX(true, true);
  EXPECT_FALSE(IsMirrored(demon));
}

TEST(Animation, OnlyAResetEndsADeathOnEveryClient) {
  Skirmish fight({.players = 2});
  fight.HoldEnemies();
  Demon& demon = fight.AddDemon("wasp");
  Demon& seen = fight.Copy(demon, 1);
  fight.Do(demon, [&] {
    demon.PlayLocalAnim("death");
    // Must be ignored, because a death is already playing.
    demon.PlayLocalAnim("hit");
  });
  fight.Run(0.2);
  EXPECT_EQ(demon.currentAnim, "death");
  EXPECT_EQ(seen.animator->Playing(), "death");

  // The second argument is the reset that lets another animation replace the death.
  fight.Do(demon, [&] { demon.PlayLocalAnim("idleE", true); });
  fight.Run(0.2);
  EXPECT_EQ(demon.currentAnim, "idleE");
  EXPECT_EQ(seen.animator->Playing(), "idleE");
}

}  // namespace
}  // namespace tharn
