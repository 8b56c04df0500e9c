// What both programs say when their command line is wrong: one line, and a way to learn more.
#pragma once

#include <fmt/format.h>

#include <CLI/CLI.hpp>

namespace tharn {

inline std::string OneLineFailure(const CLI::App* app, const CLI::Error& error) {
  return fmt::format("{}: {} (see {} --help)\n", app->get_name(), error.what(), app->get_name());
}

}  // namespace tharn
