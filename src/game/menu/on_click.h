// The button that runs an action chosen by name.
//
//   kit::Button<OnClick>(row, {.text = &Texts::shop, .action = "GoToPage", .variation = "Shop"});
//
// An action is a function of the pressed button and a row in its topic's table. Each topic has a
// file, on_click_<topic>.cpp.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "game/assets/abutton.h"

namespace tharn {

struct Sprite;

class OnClick : public Abutton {
 public:
  struct Action {
    std::string_view name;
    void (*run)(OnClick& button);
  };

  std::string methodToStart;  // empty: a press does nothing
  std::string variation, variation2, variation3, variation4;
  const Sprite* spriteVariation = nullptr;

  // Null for an unknown name.
  static const Action* FindAction(std::string_view name);
  // At once, with this button's parameters.
  void Run(std::string_view action);

  // The action runs a moment later, unless the button has been disabled by then.
  void OnPointerPress() override;
};

// The topics.
std::span<const OnClick::Action> NavigationActions();  // pages, and starting games
std::span<const OnClick::Action> AccountActions();     // items, skills and characters
std::span<const OnClick::Action> OptionActions();      // sound, screen, links and region
std::span<const OnClick::Action> CommunityActions();   // friends, market, news and bugs

}  // namespace tharn
