// What lies on the map for a moment: how it is named and removed, alone or in a room.
#include "game/units/map_element.h"

#include <gtest/gtest.h>

#include "rooms/client/view.h"
#include "support/room_rig.h"
#include "support/test_world.h"

namespace tharn {
namespace {

class Mark : public MapElement {};

// Two clients in one room, each with the networked template "Mark".
struct Room {
  struct Client {
    explicit Client(RoomRig& rig) {
      rig.Add(world);
      world.faulted.Connect([](const std::string& fault) { ADD_FAILURE() << fault; });
      world.AddTemplate({"Mark", [](Object& root) {
                           root.Add<rooms::View>();
                           root.Add<Mark>();
                         }});
      world.AddScene({"battle", [](Object&) {}});
      world.LoadScene("battle");
    }
    Ref<Mark> CopyOf(const Mark& mark) { return rooms.Find<Mark>(mark.view->Id()); }

    World world;
    rooms::Client& rooms = world.Use<rooms::Client>();
  };

  Room() {
    rig.Seat(host.world, "101");
    rig.Seat(guest.world, "102");
    rig.Run(0.3);
  }

  RoomRig rig;
  Client host{rig};
  Client guest{rig};
};

TEST(MapElements, ANetworkedOneTakesItsNameFromItsDataAndGoesOnlyByItsOwner) {
  Room room;
  Mark& own = *room.host.rooms.Create("Mark", {}, {std::string("Spark")}).Get<Mark>();
  Mark& unnamed = *room.host.rooms.Create("Mark", {}).Get<Mark>();
  room.rig.Run(0.3);
  const Ref<Mark> copy = room.guest.CopyOf(own);
  ASSERT_TRUE(copy);
  EXPECT_EQ(own.Name(), "Spark");
  EXPECT_EQ(copy->Name(), "Spark");
  EXPECT_EQ(unnamed.Name(), "Mark");
  EXPECT_TRUE(copy->view);

  copy->DestroyObject();
  copy->DestroyParent();
  room.rig.Run(0.3);
  ASSERT_TRUE(copy);
  const Ref<Mark> owned(own);
  EXPECT_TRUE(owned);

  owned->DestroyObject();
  room.rig.Run(0.3);
  EXPECT_FALSE(owned);
  EXPECT_FALSE(copy);
}

TEST(MapElements, ALocalOneTakesItsParentAndEverythingUnderItAlong) {
  TestWorld world;
  Ref<Object> parent, sibling;
  Ref<Mark> mark, alone;
  world.Make([&](Object& root) {
    parent = Ref(root.AddChild("Effect"));
    sibling = Ref(parent->AddChild("Telegraph"));
    mark = Ref(parent->AddChild("Swing").Add<Mark>());
    alone = Ref(root.AddChild("Spark").Add<Mark>());
  });
  world.Step(1.f / 60);
  EXPECT_EQ(mark->Name(), "Swing");
  EXPECT_FALSE(mark->view);

  alone->DestroyObject();
  mark->DestroyParent();
  world.Step(1.f / 60);
  EXPECT_FALSE(alone);
  EXPECT_FALSE(parent);
  EXPECT_FALSE(sibling);
  EXPECT_FALSE(mark);
}

}  // namespace
}  // namespace tharn
