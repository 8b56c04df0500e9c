// The four skills with which a new character begins, by the skin chosen for it.
#pragma once

#include <array>
#include <stdexcept>
#include <string_view>

namespace tharn {

// In the order of their slots. Throws for a name that is not one of Cst::CHARACTERS.
constexpr std::array<std::string_view, 4> StarterSkills(std::string_view skin) {
  if (skin == "Diana") return {"Fireball", "Surge", "Vortex", "Ice Pike"};
  if (skin == "Korgar") return {"Jump Attack", "Crush", "Frost Nova", "Blizzard"};
  if (skin == "Lila") return {"Surge", "Fire Trap", "Static Field", "Grapple"};
  if (skin == "Talos") return {"Meteor", "Fire Trap", "Hellfire", "Detonate"};
  if (skin == "Uruk") return {"Slash", "Charge", "Bloody Bite", "Crush"};
  if (skin == "Skelli") return {"Lightning Wall", "Implode", "Arctic Mist", "Meteor"};
  if (skin == "Alaric") return {"Cleave", "Slash", "Crush", "Heal"};
  throw std::invalid_argument("not a character's skin");
}

// "magic", "physical" or "hybrid": decides which skills a character is offered in a run.
constexpr std::string_view GetAffinity(std::string_view skin) {
  if (skin == "Diana" || skin == "Talos" || skin == "Skelli") return "magic";
  if (skin == "Uruk" || skin == "Alaric") return "physical";
  return "hybrid";
}

}  // namespace tharn
