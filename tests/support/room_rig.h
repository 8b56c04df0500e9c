// A room service and any number of worlds on an in-memory network, stepped together on a simulated
// clock.
#pragma once

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/scene/world.h"
#include "rooms/client/client.h"
#include "rooms/protocol/memory_network.h"
#include "rooms/service/service.h"

namespace tharn {

class RoomRig {
 public:
  static constexpr float kFrame = 1.f / 60;
  static constexpr const char* kPass = "pass";

  // Lets the world's client in with any user and kPass; the user's name becomes the user id. Gives
  // that client's link to tamper with. The rig must not be stepped after the world is gone.
  rooms::MemoryWire& Add(World& world) {
    auto& client = world.Use<rooms::Client>();
    std::unique_ptr<rooms::MemoryWire> wire = network.ForDialling();
    rooms::MemoryWire& link = *wire;
    client.SetWire(std::move(wire));
    client.SetTicketSource([this](const rooms::Credentials& credentials, const auto& answer) {
      using Result = rooms::TicketAnswer::Result;
      if (credentials.pass != kPass)
        return answer({.result = Result::Refused, .message = "Wrong password."});
      answer({.result = Result::Granted, .ticket = service.IssueTicket(credentials.user)});
    });
    worlds_.push_back(&world);
    return link;
  }

  // Connects an added world, if need be, and puts it into the room. The first to come is the
  // master.
  void Seat(World& world, const std::string& userId, const std::string& room = "room") {
    auto& client = world.Use<rooms::Client>();
    client.Connect({userId, kPass});
    RunUntil([&] { return client.IsConnectedAndReady(); });
    client.JoinOrCreate(room, {.seats = 6});
    RunUntil([&] { return client.InRoom(); });
  }

  void Step() {
    network.Advance(kFrame);
    Serve();
    for (World* world : worlds_) world->Step(kFrame);
    Serve();
  }

  void Run(double seconds) {
    for (int frames = RoundToInt(seconds / kFrame); frames > 0; --frames) Step();
  }

  // Throws when that takes longer than `seconds`.
  void RunUntil(const std::function<bool()>& done, double seconds = 10) {
    for (const double deadline = network.Now() + seconds; !done(); Step()) {
      if (network.Now() > deadline) throw std::runtime_error("the rooms did not get there in time");
    }
  }

  rooms::MemoryNetwork network;
  rooms::Service service{network.Listen({})};

 private:
  void Serve() {
    while (!service.Update()) {
    }
  }

  std::vector<World*> worlds_;
};

}  // namespace tharn
