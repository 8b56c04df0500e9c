// A very small game for the client's tests: a unit template, two scenes with a board in each, and players who write
// down what happens to them.
#pragma once

#include <gmock/gmock.h>

#include <deque>
#include <string>
#include <vector>

#include "support/room_rig.h"

namespace tharn::rooms {

using Lines = std::vector<std::string>;

// A service of each world.
struct Diary {
  Lines lines;
};

// DeclareCalls settles which methods can be called by name and by whom. Undeclared is left out of
// it, so it has no entry in the table. The methods that run leave a line in the Diary of their own
// world, which is how a test sees them.
class Speaker : public Component, public Networked {
 public:
  void DeclareCalls(CallTable& calls) const override {
    calls.Add<&Speaker::Say>("Say", From::Anyone);
    calls.Add<&Speaker::Echo>("Echo", From::Anyone);
    calls.Add<&Speaker::Greet>("Greet", From::Anyone);
    calls.Add<&Speaker::Boast>("Boast", From::Owner);
    calls.Add<&Speaker::Decree>("Decree", From::Master);
  }

  void Say(const std::string& text) { Note(text); }
  void Echo(std::string_view text) {
    view->Call<&Speaker::Say>(Target::All, fmt::format("{} again", text));
    Note(text);
  }
  virtual void Greet() { Note("hello"); }
  void Boast() { Note("boast"); }
  void Decree() { Note("decree"); }
  void Undeclared() { Note("undeclared"); }

  Ref<View> view;

 protected:
  void Note(std::string_view text) {
    // A line is the calling actor and the text: Greet called by actor 2 gives "2: hello".
    GetWorld().Use<Diary>().lines.push_back(fmt::format("{}: {}", view->CallSender().actor, text));
  }
};

class Unit : public Speaker {
 public:
  void DeclareCalls(CallTable& calls) const override {
    // Without the base's entries a Unit would declare Hit and nothing else. Greet is declared
    // through Speaker but is virtual, so a Unit answers it with "hail".
    Speaker::DeclareCalls(calls);
    calls.Add<&Unit::Hit>("Hit", From::Anyone);
  }

  void OnCreate() override {
    Self().name = view->CreationValue<std::string>(0, "unit");
    // Creation value 1 asks for this call. IsMine keeps it to the owner's copy; without it the
    // other clients' copies would send a "born" of their own.
    if (view->IsMine() && view->CreationValue<bool>(1)) view->Call<&Speaker::Say>(Target::AllBuffered, "born");
  }
  void Greet() override { Note("hail"); }
  void Hit(int damage, float force, double time, bool critical, Vec3 where) {
    Note(fmt::format("hit {} {} {} {} {}", damage, force, time, critical, where.z));
  }
  void Stream(StateStream& stream) override {
    // While loading is set, the stream is given none of the four fields.
    if (!loading) stream(health, speed, facing, stunned);
  }

  bool loading = false;
  int health = 100;
  float speed = 1;
  std::string facing = "E";
  bool stunned = false;
};

constexpr ViewId kBoardView = 1;

struct Gamer {
  Gamer(RoomRig& rig, const std::string& userId) : link(rig.Add(world)), id(userId) {
    world.faulted.Connect([](const std::string& fault) { ADD_FAILURE() << fault; });
    world.AddTemplate({"Unit", [](Object& root) {
                         View& view = root.Add<View>();
                         view.ReplicatePosition(root);
                         root.Add<Unit>().view = view;
                       }});
    for (const char* name : {"menu", "game"}) {
      // Both scenes give their board the same fixed view id, so Board() works after either is
      // loaded. The lambda keeps this, so a Gamer must not move once it is built.
      world.AddScene({name, [this](Object& root) {
                        ++sceneLoads;
                        Object& board = root.AddChild("Board");
                        board.SetActive(false);  // Hidden objects take calls too.
                        board.Add<Speaker>().view = board.Add<View>(kBoardView);
                      }});
    }
    world.LoadScene("menu");
  }

  View& Board() { return *client.FindView(kBoardView); }
  Unit& Spawn(Values data = {}) { return *client.Create("Unit", {}, std::move(data)).Get<Unit>(); }
  Ref<Unit> CopyOf(const Unit& unit) { return client.Find<Unit>(unit.view->Id()); }
  size_t UnitCount() { return world.FindAll<Unit>().size(); }
  // Taking the lines empties the diary, so the next call returns just what was written since.
  Lines TakeDiary() { return std::exchange(world.Use<Diary>().lines, {}); }

  // Must stay ahead of client and link, which are initialised from it: members are set up in the
  // order of their declaration.
  World world;
  Client& client = world.Use<Client>();
  MemoryWire& link;
  std::string id;
  int sceneLoads = 0;
};

class Playground : public testing::Test {
 protected:
  // The size is read before the new gamer is in, so the ids run "101", "102" and so on.
  Gamer& NewGamer() { return gamers_.emplace_back(rig, std::to_string(101 + gamers_.size())); }
  Gamer& Seated() {
    Gamer& gamer = NewGamer();
    rig.Seat(gamer.world, gamer.id);
    Settle();
    return gamer;
  }
  void Settle() { rig.Run(0.3); }

  RoomRig rig;

 private:
  // A deque leaves its elements in place as it grows at the end. The references that NewGamer
  // hands out and the this kept by the scene lambdas depend on that.
  std::deque<Gamer> gamers_;
};

}  // namespace tharn::rooms
