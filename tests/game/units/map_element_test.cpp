// What lies on the map for a moment: how it is named and removed, alone or in a room.
#include "game/units/map_element.h"

#include <gtest/gtest.h>

#include "engine/animation/animator.h"
#include "engine/render/atlas.h"
#include "game/assets/skin_loader.h"
#include "rooms/client/view.h"
#include "support/room_rig.h"
#include "support/test_world.h"

namespace tharn {
namespace {

// Adds nothing of its own, so all that the tests see it do comes from MapElement.
class Mark : public MapElement {};

// Two clients in one room, each with the networked template "Mark".
struct Room {
  // One player's side of the room. The world is declared before rooms, because rooms is taken from
  // it, and both exist by the time the constructor body hands the world to the rig.
  struct Client {
    explicit Client(RoomRig& rig) {
      rig.Add(world);
      // A fault raised in either client's world fails the test that is running, even if no
      // expectation looks at it.
      world.faulted.Connect([](const std::string& fault) { ADD_FAILURE() << fault; });
      world.AddTemplate({"Mark", [](Object& root) {
                           root.Add<rooms::View>();
                           root.Add<Mark>();
                         }});
      world.AddScene({"battle", [](Object&) {}});
      world.LoadScene("battle");
    }
    // Finds this client's counterpart of a mark that may belong to the other client. The two
    // copies are separate objects in separate worlds and share only the view's id, so the id is
    // what is looked up. Needs a mark with a view.
    Ref<Mark> CopyOf(const Mark& mark) { return rooms.Find<Mark>(mark.view->Id()); }

    World world;
    rooms::Client& rooms = world.Use<rooms::Client>();
  };

  // Both clients are seated and given 0.3 seconds before a test creates anything, so each test
  // starts with the two of them in the room.
  Room() {
    rig.Seat(host.world, "101");
    rig.Seat(guest.world, "102");
    rig.Run(0.3);
  }

  // Declared first because both clients are handed it as they are built; it is also destroyed
  // after them.
  RoomRig rig;
  Client host{rig};
  Client guest{rig};
};

TEST(MapElements, ANetworkedOneTakesItsNameFromItsDataAndGoesOnlyByItsOwner) {
  Room room;
  // The string in the creation data becomes the name on both clients. The second mark is created
  // without data and falls back to the template's name.
  Mark& own = *room.host.rooms.Create("Mark", {}, {std::string("Spark")}).Get<Mark>();
  Mark& unnamed = *room.host.rooms.Create("Mark", {}).Get<Mark>();
  room.rig.Run(0.3);
  const Ref<Mark> copy = room.guest.CopyOf(own);
  ASSERT_TRUE(copy);
  EXPECT_EQ(own.Name(), "Spark");
  EXPECT_EQ(copy->Name(), "Spark");
  EXPECT_EQ(unnamed.Name(), "Mark");
  EXPECT_TRUE(copy->view);

  // The guest does not own the mark, so neither call may remove it. The run that follows gives a
  // wrongly sent removal time to reach the host before both copies are checked.
  copy->DestroyObject();
  copy->DestroyParent();
  room.rig.Run(0.3);
  ASSERT_TRUE(copy);
  // After the removal the plain reference own would dangle, while a Ref can still be asked whether
  // its object exists.
  const Ref<Mark> owned(own);
  EXPECT_TRUE(owned);

  // The same call, now made by the owner, takes the mark away on both clients.
  owned->DestroyObject();
  room.rig.Run(0.3);
  EXPECT_FALSE(owned);
  EXPECT_FALSE(copy);
}

TEST(MapElements, ALocalOneTakesItsParentAndEverythingUnderItAlong) {
  TestWorld world;
  Ref<Object> parent, sibling;
  Ref<Mark> mark, alone;
  // Effect holds Telegraph and Swing, and Spark stands beside it. Telegraph carries no element, so
  // it can only go because Effect goes.
  world.Make([&](Object& root) {
    parent = Ref(root.AddChild("Effect"));
    sibling = Ref(parent->AddChild("Telegraph"));
    mark = Ref(parent->AddChild("Swing").Add<Mark>());
    alone = Ref(root.AddChild("Spark").Add<Mark>());
  });
  world.Step(1.f / 60);
  EXPECT_EQ(mark->Name(), "Swing");
  EXPECT_FALSE(mark->view);

  // DestroyObject takes just the element's own object, here Spark. DestroyParent, called on Swing,
  // starts one level up at Effect and so removes Telegraph and Swing with it.
  alone->DestroyObject();
  mark->DestroyParent();
  world.Step(1.f / 60);
  EXPECT_FALSE(alone);
  EXPECT_FALSE(parent);
  EXPECT_FALSE(sibling);
  EXPECT_FALSE(mark);
}

// Sent by the owner, it hangs every copy under the copy of the other view, where it stands.
TEST(MapElements, ANetworkedOneIsHungUnderAnotherViewWhereItStands) {
  Room room;
  Mark& holder = *room.host.rooms.Create("Mark", {2, 1}).Get<Mark>();
  Mark& mark = *room.host.rooms.Create("Mark", {5, 5}).Get<Mark>();
  room.rig.Run(0.3);
  // The holder is passed by its view's id, since each client has to hang its copy under its own
  // copy of the holder. The target includes the sender, so the host's mark moves as well.
  mark.view->Call<&MapElement::SetParentRPC>(rooms::Target::AllBuffered, holder.view->Id());
  room.rig.Run(0.3);
  const Ref<Mark> copy = room.guest.CopyOf(mark);
  ASSERT_TRUE(copy);
  EXPECT_EQ(mark.Self().Parent(), Ref<Object>(holder.Self()));
  EXPECT_EQ(copy->Self().Parent(), Ref<Object>(room.guest.CopyOf(holder)->Self()));
  // The place in the world stays (5, 5) under a parent at (2, 1), so the local position has to
  // become (5 - 2, 5 - 1) = (3, 4).
  EXPECT_EQ(copy->Position(), Vec3(5, 5, 0));
  EXPECT_EQ(copy->Self().LocalPosition(), Vec3(3, 4, 0));
}

// The sets are shared by every element of a kind, so a change goes to a copy of the set; one
// change after another keeps the earlier ones.
TEST(MapElements, AnimationChangesKeepEachOtherAndLeaveTheSharedSetAlone) {
  TestWorld world;
  const SpriteSequence* cast = Atlases().FindSequence("figure/Luci/castE");
  const SpriteSequence* hit = Atlases().FindSequence("figure/Luci/hitE");
  ASSERT_TRUE(cast && hit);
  auto shared = std::make_shared<AnimationSet>();
  shared->initial = "idle";
  // The states start without frames, so any frames found in the shared set later would show that a
  // change was written through to it.
  for (const char* state : {"idle", "hit", "spin"})
    shared->states[state] = {.clip = {.seconds = 1}};
  Ref<Mark> mark, bare;
  world.Make([&](Object& root) {
    Object& effect = root.AddChild("Effect");
    mark = Ref(effect.Add<Mark>());
    // The animator sits on a child, not on the mark's own object, so the mark has to look below
    // itself for it. Bare has none at all.
    effect.AddChild("Look").Add<Animator>(shared);
    bare = Ref(root.AddChild("Bare").Add<Mark>());
  });
  world.Step();

  // Two good changes, then two that cannot be met: an unknown clip leaves its state in place
  // without frames, and an unknown state is not added to the set.
  mark->ChangeAnim("idle", "figure/Luci/castE", true);
  mark->ChangeAnim("hit", "figure/Luci/hitE", false);
  mark->ChangeAnim("spin", "no/such/clip", false);
  mark->ChangeAnim("dance", "figure/Luci/castE", false);
  // Taken after the last change, because a change may put another set on the animator.
  const AnimationSet& changed = *mark->animator->Animations();
  EXPECT_EQ(changed.states.at("idle").clip.frames, cast->frames);
  EXPECT_EQ(changed.states.at("hit").clip.frames, hit->frames);
  EXPECT_TRUE(changed.states.at("spin").clip.frames.empty());
  EXPECT_FALSE(changed.states.contains("dance"));
  EXPECT_EQ(mark->animator->Playing(), "idle");
  for (const auto& [name, state] : shared->states) EXPECT_TRUE(state.clip.frames.empty()) << name;

  const World::Scope scope(world);
  SkinLoader& assets = SkinLoader::Instance();
  assets.buffAnimator = SetOf({.seconds = 1});
  mark->ChangeAnimator("Skills/anim/Buff");
  // The same set as the loader's, not an equal copy, is expected on the animator; an unknown path
  // then leaves it with no set.
  EXPECT_EQ(mark->animator->Animations(), assets.buffAnimator);
  mark->ChangeAnimator("Skills/anim/Nothing");
  EXPECT_FALSE(mark->animator->Animations());

  // Without an animator both calls have to pass without effect instead of reaching through an
  // empty reference.
  bare->ChangeAnim("idle", "figure/Luci/castE", false);
  bare->ChangeAnimator("Skills/anim/Buff");
  EXPECT_FALSE(bare->animator);
}

TEST(MapElements, TriggersAndBoolsReachTheFirstAnimatorBelowAndAnEmptyNameNone) {
  TestWorld world;
  auto set = std::make_shared<AnimationSet>();
  set->initial = "rest";
  // The transition with the empty name is a trap: if an empty trigger or bool were stored, rest
  // would move on to burst and the first check would fail.
  set->states["rest"] = {.clip = {.seconds = 1, .loop = true},
                         .transitions = {{"", "burst"}, {"burst", "burst"}, {"glow", "glow"}}};
  set->states["burst"] = {.clip = {.seconds = 1}, .next = "rest"};
  set->states["glow"] = {.clip = {.seconds = 1, .loop = true}};
  Ref<Mark> mark;
  Ref<Animator> look;
  world.Make([&](Object& root) {
    Object& effect = root.AddChild("Effect");
    mark = Ref(effect.Add<Mark>());
    look = Ref(effect.AddChild("Look").Add<Animator>(set));
  });
  world.Step();

  mark->SetTrigger("");
  mark->SetBool("", true);
  world.Step();
  EXPECT_EQ(look->Playing(), "rest");
  mark->SetTrigger("burst");
  world.Step();
  EXPECT_EQ(look->Playing(), "burst");
  // Burst has no way to glow itself. It ends after its 1 second, goes on to rest, and rest then
  // follows the bool that is still set; 1.1 seconds cover that whole path.
  mark->SetBool("glow", true);
  world.Run(1.1f);
  EXPECT_EQ(look->Playing(), "glow");
}

}  // namespace
}  // namespace tharn
