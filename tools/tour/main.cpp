// tharn-tour: saves a picture of every screen, without a window.
#include <fmt/core.h>
#include <gtest/gtest.h>

#include <CLI/CLI.hpp>

#include "base/strings.h"
#include "game/localisation/language.h"
#include "tour/tour.h"

namespace tharn {
namespace {

// Takes "1280x720" apart into 1280 and 720. A missing side, a third one or a side that is no
// number counts as 0 pixels and fails the same range check, which lets 16 to 8192 through.
void ReadSize(const std::string& text, Screen& screen) {
  const std::vector<std::string> sides = Split(text, 'x');
  const auto side = [&](size_t index) {
    const int pixels = sides.size() == 2 ? ParseInt(sides[index]).value_or(0) : 0;
    if (pixels < 16 || pixels > 8192)
      throw CLI::ValidationError("--size", "expected WxH, such as 1280x720");
    return pixels;
  };
  // Both sides are checked before the assignment, so a bad size leaves the screen as it was.
  screen = {side(0), side(1)};
}

// The tour is a copy, so the stop's name stays out of the caller's. An exception is reported and
// turned into false, and the remaining stops still get their visit.
bool Visit(const TourStop& stop, Tour tour) {
  tour.stopName = stop.name;
  try {
    stop.visit(tour);
    return true;
  } catch (const std::exception& error) {
    fmt::print(stderr, "{} failed: {}\n", stop.name, error.what());
    return false;
  }
}

int Run(int argc, char** argv) {
  Tour tour;
  std::string filter;
  bool list = false;
  std::vector<std::string> languages(std::begin(kSelectableLanguages),
                                     std::end(kSelectableLanguages));
  languages.emplace_back(kArabic);

  CLI::App options("Saves a picture of every screen of the game.");
  options.add_option("--out", tour.folder, "The folder for the pictures")->capture_default_str();
  options.add_option_function<std::string>(
      "--size", [&](const std::string& text) { ReadSize(text, tour.screen); },
      "WxH in pixels [1280x720]");
  options.add_option("--language", tour.language, "The language of the texts")
      ->check(CLI::IsMember(languages))
      ->capture_default_str();
  options.add_option("--filter", filter, "Only the stops whose name contains this");
  options.add_flag("--list", list, "Name the stops without visiting them");
  options.add_option("--where", tour.where,
                     "Also say where the button of this text is on each picture");
  // On a bad option or a call for help, this macro prints the message and returns from Run with
  // CLI11's exit code.
  CLI11_PARSE(options, argc, argv);

  std::vector<const TourStop*> stops = TourStop::All();
  std::erase_if(stops, [&](const TourStop* stop) { return !HasText(stop->name, filter); });
  std::ranges::sort(stops, {}, &TourStop::name);
  if (stops.empty()) fmt::print(stderr, "No stop's name contains \"{}\"\n", filter);

  // A filter that matches nothing counts as a failure, even with --list.
  bool sound = !stops.empty();
  for (const TourStop* stop : stops) {
    if (list) {
      fmt::print("{}\n", stop->name);
    } else {
      // The &= calls Visit even after an earlier stop has failed, where && with the old result
      // first would skip it.
      sound &= Visit(*stop, tour);
    }
  }
  // Test worlds report their faults to the test framework, even outside a test.
  return sound && !testing::UnitTest::GetInstance()->ad_hoc_test_result().Failed() ? 0 : 1;
}

}  // namespace
}  // namespace tharn

int main(int argc, char** argv) { return tharn::Run(argc, argv); }
