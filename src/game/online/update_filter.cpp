/*
 * Decides field by field what a refresh copies into the account. CopyFiltered looks the filter up
 * in a table and lets that entry's predicate judge each field name in lower case.
 */
#include "game/online/update_filter.h"

#include "base/strings.h"
#include "game/data/user_data.h"

namespace tharn {
namespace {

// True when at least one word occurs anywhere in the name, even inside a longer word.
bool Mentions(std::string_view name, const auto&... words) { return (HasText(name, words) || ...); }

// The predicates compare with lower-case words, so the caller must lower the name first.
struct Filter {
  std::string_view key;
  bool (*selects)(std::string_view lowerCaseField);
};

constexpr Filter kFilters[] = {
    {"skills", [](std::string_view name) { return Mentions(name, "skills", "mod", "gold"); }},
    {"skills_no_mods", [](std::string_view name) { return Mentions(name, "skills"); }},
    {"skins", [](std::string_view name) { return Mentions(name, "skin", "aura"); }},
    {"tharns", [](std::string_view name) { return Mentions(name, "tharn"); }},
    {"rankings", [](std::string_view name) { return Mentions(name, "ranking"); }},
    {"items_and_skills",
     [](std::string_view name) {
       // These three are compared whole: "skins" is left out, but a longer name that contains it
       // would pass.
       return !Mentions(name, "ranking") && name != "tharnresults" && name != "tharn" &&
              name != "skins";
     }},
};

}  // namespace

void CopyFiltered(const UserData& fresh, UserData& account, std::string_view filter) {
  const auto found = std::ranges::find(kFilters, filter, &Filter::key);
  CopyFields(fresh, account, [&](std::string_view name) {
    // A mode's unlock is no skill mod.
    if (filter == "skills" && name == "has_unlocked_modes") return false;
    // The test for the end must come first: an unknown filter has no entry to call, and copies
    // everything.
    return found == std::end(kFilters) || found->selects(ToLower(name));
  });
}

}  // namespace tharn
