// What a player receives who watches sixty units walk about.

#include <benchmark/benchmark.h>

#include "figure.h"
#include "support/room_rig.h"

namespace tharn::rooms {
namespace {

// Streams a record of the size of a battle unit's. It is hit and turns about once a second.
class Walker : public Component, public Networked {
 public:
  void OnFrame() override {
    // Both worlds build a Walker from the template, but only the owner's copy simulates; the other
    // must change through what it receives, or the traffic would not be what moves it.
    if (!Get<View>()->IsMine()) return;
    if (++frames_ % 60 == 0) {
      --health_;
      heading_ += 45;
    }
    SetPosition(Position() + Vec3(Vec2::FromAngle(heading_) * 3 * DeltaTime()));
  }

  // Of these twelve values only health_ ever changes; the repeated fields fill out the record.
  // heading_ is left out, so a turn shows only through the position.
  void Stream(StateStream& stream) override {
    stream(health_, stat_, stat_, stat_, stat_, flag_, flag_, flag_, flag_, facing_, stat_, flag_);
  }

 private:
  int frames_ = 0;
  float heading_ = 0;
  int health_ = 5000;
  float stat_ = 1.5f;
  bool flag_ = false;
  std::string facing_ = "NE";
};

void WatchUnits(benchmark::State& state) {
  constexpr int kUnits = 60;
  constexpr double kSeconds = 30;
  RoomRig rig;
  World host;
  World watcher;
  rig.Add(host);
  const MemoryWire& link = rig.Add(watcher);
  for (World* world : {&host, &watcher}) {
    world->AddTemplate({"Walker", [](Object& root) {
                          root.Add<View>().ReplicatePosition(root);
                          root.Add<Walker>();
                        }});
    rig.Seat(*world, world == &host ? "1" : "2");
  }
  for (int unit = 0; unit < kUnits; ++unit, rig.Step())
    host.Use<Client>().CreateRoomObject("Walker", {});

  // Read after the units are created, so joining and spawning do not count.
  const size_t before = link.bytesReceived;
  for (auto _ : state) rig.Run(kSeconds);
  // The goal of 20 KB/s allows 600,000 bytes over the 30 seconds, about 333 bytes a second for
  // each unit.
  ReportFigure("rooms: payload for watching 60 moving units",
               static_cast<double>(link.bytesReceived - before) / kSeconds / 1000, "KB/s",
               Goal::AtMost, 20);
}
// The figure divides by one run's seconds, so a second iteration would double it.
BENCHMARK(WatchUnits)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tharn::rooms
