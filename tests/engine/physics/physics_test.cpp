/*
 * Tests colliders in three ways: through the enter, stay and exit callbacks that a world step
 * delivers, through direct queries on Physics and on single colliders, and through the pair finder
 * on bare rectangles. The contact tests place circles that carry a Probe, change something, then
 * call Contacts to step once and read the diary. Queries need no step and see changes at once. The
 * two randomized tests use fixed seeds and compare the quick answer with a brute-force one.
 */
#include "engine/physics/physics.h"

#include "base/random.h"
#include "engine/physics/overlap_pairs.h"
#include "engine/probe.h"

namespace tharn {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class Collisions : public ProbeTest {
 protected:
  // The circle has a radius of 1, so two of them touch when their centres are 2 or less apart. The
  // Probe makes its contacts show up in the diary under the object's name.
  Collider& NewCircle(const std::string& name, Vec3 position) {
    Object& object = NewProbe(name).Self();
    object.SetPosition(position);
    auto& collider = object.Add<CircleCollider>(1);
    collider.role = Collider::Role::Trigger;
    return collider;
  }
  // Steps once and empties the diary, keeping just the enter and exit lines, so lines such as
  // create and show don't disturb the comparison. Lines are matched with spaces around the verb,
  // which an object's name must therefore not contain.
  Diary Contacts() {
    Step();
    Diary contacts = TakeDiary();
    std::erase_if(contacts, [](const std::string& line) {
      return line.find(" enter ") == line.npos && line.find(" exit ") == line.npos;
    });
    return contacts;
  }
};

TEST_F(Collisions, BothSidesHearOfEnterStayAndExit) {
  Collider& a = NewCircle("a", {0, 0});
  Collider& b = NewCircle("b", {999, 999});
  EXPECT_THAT(Contacts(), IsEmpty());
  b.SetPosition({1, 0});
  EXPECT_THAT(Contacts(), ElementsAre("a enter b", "b enter a"));
  EXPECT_THAT(Contacts(), IsEmpty());
  // The step that brings the enter brings no stay; the step after it brings the first.
  EXPECT_EQ(a.Get<Probe>()->stays, 1);

  // Turning the collider off and on between two steps leaves it overlapping at both, yet the
  // contact has to end and begin anew, not carry on unnoticed.
  a.SetEnabled(false);
  a.SetEnabled(true);
  EXPECT_THAT(Contacts(), ElementsAre("a exit b", "b exit a", "b enter a", "a enter b"));
  b.Self().Destroy();
  // Probe writes this line from the other collider's name, so b must still be readable while a
  // hears of the exit, although it was destroyed before the step.
  EXPECT_THAT(Contacts(), testing::Contains("a exit b"));
}

// A class hears the contacts whose callbacks it overrides, or inherits overridden from between.
class ProbeHeir : public Probe {
 public:
  using Probe::Probe;
};
class StayCounter : public Component {
 public:
  void OnContactStay(Collider&) override { ++stays; }
  int stays = 0;
};

TEST_F(Collisions, EachComponentHearsTheCallbacksItsClassOverrides) {
  Collider& a = NewCircle("a", {0, 0});
  auto& counter = a.Self().Add<StayCounter>();
  Object& heir = world.NewObject("heir");
  heir.Add<CircleCollider>(1).role = Collider::Role::Trigger;
  heir.Add<ProbeHeir>(diary);
  // Entering counts as no stay, so after one more step both counters stand at 1. The exit step
  // further down adds none either.
  EXPECT_THAT(Contacts(), ElementsAre("a enter heir", "heir enter a"));
  Step();
  EXPECT_EQ(counter.stays, 1);
  EXPECT_EQ(heir.Get<ProbeHeir>()->stays, 1);
  heir.SetPosition({5, 0});
  EXPECT_THAT(Contacts(), ElementsAre("a exit heir", "heir exit a"));
  EXPECT_EQ(counter.stays, 1);
}

TEST_F(Collisions, EachOneThatGoesEndsItsOwnContactsAndNoOthers) {
  Collider& a = NewCircle("a", {0, 0});
  Collider& b = NewCircle("b", {1, 0});
  NewCircle("c", {-1, 0});
  NewCircle("apart", {9, 0});
  Contacts();
  b.Self().Destroy();
  // Centres of b and c are exactly 2 apart, which is a contact as well, so the loss of b ends two
  // contacts and leaves the one between a and c.
  EXPECT_THAT(Contacts(), ElementsAre("a exit b", "b exit a", "b exit c", "c exit b"));
  // Created and destroyed with no step between, so it must leave no trace in the next one.
  NewCircle("late", {30, 0}).Self().Destroy();
  a.Self().Destroy();
  EXPECT_THAT(Contacts(), ElementsAre("a exit c", "c exit a"));
}

TEST_F(Collisions, AreasAndIgnoredLayersReportNothing) {
  NewCircle("unit", {}).Self().layer = 8;
  NewCircle("jumper", {}).Self().layer = 9;
  NewCircle("button", {}).role = Collider::Role::Area;
  // The pair is given as 9, 8 although the layer 8 object was made first: ignoring works in both
  // directions.
  Use<Physics>().IgnoreContacts(9, 8);
  EXPECT_THAT(Contacts(), IsEmpty());
  // Point queries disregard both the ignored layers and the Area role, so all three circles are
  // found.
  EXPECT_EQ(Use<Physics>().OverlapPoint({}).size(), 3u);
}

TEST_F(Collisions, AnObjectThatChangesLayersTouchesAsItsNewLayerDoes) {
  Collider& unit = NewCircle("unit", {});
  unit.Self().layer = 8;
  Collider& jumper = NewCircle("jumper", {5, 0});
  jumper.Self().layer = 9;
  Use<Physics>().IgnoreContacts(9, 8);
  // This step lets physics see the jumper on layer 9 first; the later change must replace what it
  // learned here.
  EXPECT_THAT(Contacts(), IsEmpty());

  jumper.Self().layer = 8;
  jumper.SetPosition({1, 0});
  EXPECT_THAT(Contacts(), ElementsAre("unit enter jumper", "jumper enter unit"));
  // Nothing moves here. The change of layer alone has to end the contact.
  jumper.Self().layer = 9;
  EXPECT_THAT(Contacts(), ElementsAre("unit exit jumper", "jumper exit unit"));
  jumper.Self().Destroy();
  Step();
  EXPECT_THAT(Use<Physics>().OverlapPoint({}), ElementsAre(&unit));
}

TEST_F(Collisions, AFastProjectileHitsTheNearestThingItPassedAndMayDieThere) {
  NewCircle("far", {7, 0});
  NewCircle("near", {4, 0});
  Collider& bolt = NewCircle("bolt", {0, 0});
  bolt.fast = true;
  // The callback lives in the bolt's own Probe, so destroying the bolt must not free its
  // components until the callback has returned. Adding a circle at this point also changes the set
  // of colliders while contacts are being delivered.
  bolt.Get<Probe>()->onEnter = [&](Collider&) {
    bolt.Self().Destroy();
    NewCircle("blast", {50, 0});
  };
  EXPECT_THAT(Contacts(), IsEmpty());
  // From 0 to 10 the bolt overlaps nothing at either end: far, at 7, is still 3 away. Just the
  // path between finds near, at 4, and the hit there must keep far from hearing anything.
  bolt.SetPosition({10, 0});
  const Diary contacts = Contacts();
  EXPECT_THAT(contacts, testing::Contains("bolt enter near"));
  EXPECT_THAT(contacts, testing::Not(testing::Contains("bolt enter far")));
}

TEST_F(Collisions, QueriesSeeThisFramesMovesThroughAncestorsFrontFirst) {
  Object& parent = world.NewObject("parent");
  auto& box = parent.AddChild("box").Add<BoxCollider>(Vec2{4, 1}, Vec2{2, 0});
  Collider& front = NewCircle("front", {20, -6, -1});
  Step();
  parent.SetPosition({20, 0});
  parent.SetLocalScale({-2, 1});
  parent.SetRotation(90);
  // The box spans 0 to 4 in local x. Scaled by -2 that is -8 to 0, and turned by 90 degrees it
  // runs along y, so in the world it covers x 19.5 to 20.5 and y -8 to 0. The front circle comes
  // first by its lower z.
  EXPECT_THAT(Use<Physics>().OverlapPoint({20, -6}), ElementsAre(&front, &box));
  // The circle reaches down to y = 0.5 and the box ends at y = 0, so they miss.
  EXPECT_THAT(Use<Physics>().OverlapCircle({20, 2}, 1.5f), IsEmpty());

  box.SetEnabled(false);
  parent.SetPosition({0, 0});
  EXPECT_THAT(Use<Physics>().OverlapPoint({0, -6}), IsEmpty());
  // Contains asks the shape itself, so it answers for a disabled collider and with the parent's
  // new position, while Physics leaves that collider out.
  EXPECT_TRUE(box.Contains({0, -6}));

  // A position that is not a number must take the collider out of queries, without upsetting them.
  front.SetPosition({NAN, 0});
  EXPECT_THAT(Use<Physics>().OverlapPoint({20, -6}), IsEmpty());
}

TEST_F(Collisions, AConcaveAreaKnowsItsNotch) {
  // An L shape whose notch is the square from (2, 2) to (4, 4). From (3.5, 2.5) in the notch the
  // nearest edge is the one at y = 2, 0.5 away, against 1.5 for the one at x = 2. A point inside
  // is its own closest point.
  auto& area = world.NewObject("area").Add<PolygonCollider>(
      std::vector<Vec2>{{0, 0}, {0, 4}, {2, 4}, {2, 2}, {4, 2}, {4, 0}});
  EXPECT_TRUE(area.Contains({1, 3}));
  EXPECT_TRUE(area.Contains({1, 1}));
  EXPECT_FALSE(area.Contains({3, 3}));
  EXPECT_LT(Distance(area.ClosestPoint({3.5f, 2.5f}), Vec2{3.5f, 2}), 1e-4f);
  EXPECT_EQ(area.ClosestPoint({3, 1}), (Vec2{3, 1}));
}

// An area passes over its parts that are far from the shape; what it finds must be what asking
// every part finds, at edges and corners too, and far from the origin.
TEST_F(Collisions, AnAreaOfManyPartsOverlapsWhatAnyOfItsPartsOverlaps) {
  std::vector<Vec2> outline;
  for (int i = 0; i < 40; ++i) {
    const float angle = static_cast<float>(i) * 2 * 3.14159265f / 40;
    // Radii alternate between 10 and 6, giving a star with 20 spikes, concave between them.
    const float radius = i % 2 ? 6.f : 10.f;
    outline.push_back(Vec2{std::cos(angle), std::sin(angle)} * radius);
  }
  Random random(11);
  for (const Vec2 offset : {Vec2{}, Vec2{4000, -2500}}) {
    Object& holder = world.NewObject("area");
    holder.SetPosition(offset);
    const auto& area = holder.Add<PolygonCollider>(outline);
    std::vector<Convex> parts;
    for (const auto& [a, b, c] : Triangulate(outline)) {
      // The corners are moved by the offset before the comparison, so the reference works with the
      // same large coordinates as the collider, where floats are coarser.
      parts.push_back({{a + offset, b + offset, c + offset}, 3});
    }
    int inside = 0;
    for (int i = 0; i < 3000; ++i) {
      const Vec2 corner = outline[random.Int(0, 39)] + offset;
      // One sample in three lies within 0.3 of a corner, where a wrongly skipped part would show;
      // the others are spread over the whole area. Odd samples are bare points with radius 0, even
      // ones circles up to radius 1.
      const Vec2 center = i % 3 ? offset + Vec2{random.Float(-12, 12), random.Float(-12, 12)}
                                : corner + Vec2{random.Float(-0.3f, 0.3f), 0};
      const Convex shape = Convex::Circle(center, i % 2 ? 0 : random.Float(0, 1));
      const bool expected =
          std::ranges::any_of(parts, [&](const Convex& part) { return Overlap(part, shape); });
      ASSERT_EQ(area.Overlaps(shape), expected) << center.x << ", " << center.y;
      inside += expected;
    }
    // Guards against a run in which nearly everything missed and the comparison proved little.
    EXPECT_GT(inside, 500);
  }
}

TEST_F(Collisions, SeparationIsSignedAndPointsAtTheOther) {
  auto& wall = world.NewObject("wall").Add<BoxCollider>(Vec2{2, 10});
  Collider& unit = NewCircle("unit", {});
  // The wall reaches from x = -1 to 1 and the unit has radius 1. At x = -5 its right edge is at
  // -4, leaving a gap of 3; at -1.5 it is at -0.5, 0.5 deep. At -0.5 the centre itself is inside,
  // and the normal must still point at the wall's middle.
  for (const auto& [x, distance] : {std::pair{-5.f, 3.f}, {-1.5f, -0.5f}, {-0.5f, -1.5f}}) {
    unit.SetPosition({x, 1});
    const Separation separation = unit.SeparationFrom(wall);
    EXPECT_NEAR(separation.distance, distance, 1e-4f);
    EXPECT_NEAR(separation.normal.x, 1, 1e-4f);
  }
}

// Crowds of units and points, a few map-wide triggers, touching edges, and numbers gone wild; and
// the same with kinds, one of which ignores itself and another kind, as a swarm does.
TEST(OverlapPairs, FindsEveryOverlappingPairOnceAsComparingAllWould) {
  Random random(7);
  OverlapPairs finder;
  OverlapPairs::Ignored ignored{};
  // Bit k in the entry of a kind means that kind k is ignored. Kinds 1 and 3 name each other,
  // which keeps the table symmetric, so it doesn't matter which box of a pair is looked up first.
  ignored[1] = 1u << 1 | 1u << 3;
  ignored[3] = 1u << 1;
  for (const bool withKinds : {false, true}) {
    for (const int count : {0, 1, 2, 40, 400}) {
      std::vector<Rect> boxes;
      std::vector<uint8_t> kinds;
      for (int i = 0; i < count; ++i) {
        const Vec2 corner{random.Float(-30, 30), random.Float(-15, 15)};
        const float side = random.Chance(0.05f) ? random.Float(20, 80) : random.Float(0, 3.5f);
        boxes.push_back({corner, corner + Vec2{side, random.Float(0, side)}});
        kinds.push_back(withKinds ? static_cast<uint8_t>(random.Int(0, 4)) : 0);
      }
      // Smaller counts have no room for these four: two boxes that share just the corner (1, 1),
      // one with a coordinate that is not a number, and one that covers everything else.
      if (count >= 40) {
        boxes[0] = {{0, 0}, {1, 1}};
        boxes[1] = {{1, 1}, {2, 2}};
        boxes[2] = {{NAN, 0}, {1, 1}};
        boxes[3] = {{-1e30f, -1e30f}, {1e30f, 1e30f}};
      }
      std::vector<std::pair<int, int>> expected;
      for (int i = 0; i < count; ++i) {
        for (int j = i + 1; j < count; ++j) {
          // Box 2 is excluded by its index, since it must not appear in a pair whatever its
          // comparisons say.
          if (boxes[i].Overlaps(boxes[j]) && i != 2 && j != 2 &&
              !(ignored[kinds[i]] >> kinds[j] & 1))
            expected.emplace_back(i, j);
        }
      }
      std::vector<std::pair<int, int>> found =
          withKinds ? finder.Find(boxes, kinds, ignored) : finder.Find(boxes);
      // Sorting makes the order of discovery irrelevant, but duplicates remain and would fail the
      // comparison, as would a pair with its higher index first. One finder serves all rounds, so
      // nothing may be left over from an earlier, larger or smaller set.
      std::ranges::sort(found);
      EXPECT_EQ(found, expected) << count << " boxes, " << (withKinds ? "with" : "without")
                                 << " kinds";
    }
  }
  const std::vector<Rect> two = {{{0, 0}, {1, 1}}, {{0, 0}, {1, 1}}};
  // kKinds is the first number past the valid kinds, and the call after this one has two boxes but
  // a single kind.
  EXPECT_THROW(finder.Find(two, std::vector<uint8_t>{0, OverlapPairs::kKinds}), std::out_of_range);
  EXPECT_THROW(finder.Find(two, std::vector<uint8_t>{0}), std::invalid_argument);
}

}  // namespace
}  // namespace tharn
