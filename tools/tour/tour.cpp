/*
 * Gives a world the tour's screen and language, saves its pictures, and prints each file name with
 * any text warnings and button positions. A stop prepares its world first and then shoots it as
 * often as it needs; both calls enter that world's scope and only read the tour. Stops add
 * themselves to one shared list as they are constructed.
 */
#include "tour/tour.h"

#include <fmt/core.h>

#include <cmath>

#include "engine/platform/device.h"
#include "engine/render/screenshot.h"
#include "game/localisation/language.h"
#include "game/localisation/texts.h"

namespace tharn {

void Tour::Prepare(World& world) const {
  const World::Scope scope(world);
  world.Use<Screen>() = screen;
  if (language == kArabic) {
    // Nobody picks Arabic on the options page: it comes from a device set to it.
    world.Use<Device>().language = "Arabic";
    Texts::Instance().UpdateLang();
  } else {
    Texts::Instance().ChangeLanguage(language);
  }
}

void Tour::Shoot(World& world, const std::string& name) const {
  const World::Scope scope(world);
  // In the stop "sheet", the name "item" gives sheet-item.png and an empty name gives sheet.png.
  const std::string file = folder / (stopName + (name.empty() ? "" : "-" + name) + ".png");
  SaveScreenshot(world, file);
  fmt::print("{}\n", file);
  for (const std::string& problem : BadlySetTexts()) fmt::print("  warning: {}\n", problem);
  for (const std::string& text : where) {
    try {
      const Vec2 middle = Target(text).Aim();
      // The height is counted from the bottom, so it is flipped: on a screen 1080 high, 1000
      // prints as 80.
      fmt::print("  at {} {} {}\n", std::lround(middle.x), std::lround(screen.height - middle.y),
                 text);
    } catch (const DriverError&) {
      // Not on this picture.
    }
  }
}

TourStop::TourStop(const char* name, void (*visit)(const Tour&)) : name(name), visit(visit) {
  // The list holds the address, so a stop must stay where it was constructed; the macro's static
  // objects do.
  All().push_back(this);
}

std::vector<const TourStop*>& TourStop::All() {
  // Built on the first call, so stops in other files can register during static initialisation in
  // whatever order the files run.
  static std::vector<const TourStop*> stops;
  return stops;
}

}  // namespace tharn
