/*
 * Turns a press into a call of the table entry with the button's action name. The topics are
 * searched in the order of kTopics, so if two tables share a name, the earlier one wins.
 */
#include "game/menu/on_click.h"

#include <algorithm>

#include "base/log.h"

namespace tharn {
namespace {

constexpr std::span<const OnClick::Action> (*kTopics[])() = {
    NavigationActions,
    AccountActions,
    OptionActions,
    CommunityActions,
};

}  // namespace

const OnClick::Action* OnClick::FindAction(std::string_view name) {
  for (const auto topic : kTopics) {
    const std::span<const Action> actions = topic();
    const auto found = std::ranges::find(actions, name, &Action::name);
    if (found != actions.end()) return &*found;
  }
  return nullptr;
}

void OnClick::Run(std::string_view action) {
  if (const Action* found = FindAction(action)) return found->run(*this);
  Log::Warning("{} has the unknown action \"{}\"", Self().Path(), action);
}

void OnClick::OnPointerPress() {
  if (methodToStart.empty()) return;
  // The name is captured by value, so changing methodToStart afterwards does not affect a call
  // that is already pending.
  CallLater(methodToStart, 0, [this, action = methodToStart] { Run(action); });
}

}  // namespace tharn
