// The tour takes a picture of every screen. Each area has a file here with its stops:
//
//   THARN_TOUR_STOP(shop) {
//     TestWorld world;
//     tour.Prepare(world);
//     ...
//     tour.Shoot(world, "tooltip");  // shop-tooltip.png
//   }
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "engine/render/camera.h"
#include "support/driver.h"
#include "support/test_world.h"

namespace tharn {

class Tour {
 public:
  std::filesystem::path folder = "tour";
  Screen screen;
  std::string language = "english";
  std::string stopName;
  // Texts of buttons whose middle each picture also reports, in pixels from the top left, for
  // scripts that click the real program.
  std::vector<std::string> where;

  // Gives a new world the tour's screen and language. Call it before the world's first scene.
  void Prepare(World& world) const;
  // Saves the world as it is now, warns of texts that do not fit, and says where the asked buttons
  // are: "  at X Y TEXT" under the picture's name.
  void Shoot(World& world, const std::string& name = {}) const;
};

// Defining one adds it to the tour.
struct TourStop {
  TourStop(const char* name, void (*visit)(const Tour&));

  static std::vector<const TourStop*>& All();

  std::string name;
  void (*visit)(const Tour&);
};

}  // namespace tharn

#define THARN_TOUR_STOP(name)                                        \
  static void Visit_##name(const ::tharn::Tour& tour);               \
  static const ::tharn::TourStop kStop_##name(#name, &Visit_##name); \
  static void Visit_##name(const ::tharn::Tour& tour)
