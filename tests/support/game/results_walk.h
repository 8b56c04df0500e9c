// What a player does before and after a fight, by tapping: choosing the mode, and going through the
// results.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "support/game/party.h"

namespace tharn {

class StageManager;
struct TharnDetails;
struct UserRewards;

// From anywhere in the menu. Training and the open world have no page and start at once.
void TapMode(Gamer& gamer, const std::string& mode);
// Also presses the page's start button, and waits until the fight is on.
StageManager& TapIntoBattle(Gamer& gamer, const std::string& mode);

// Takes the first card until the draft's window closes.
void PickDraftCards(Gamer& gamer);

// Ends the running battle without a fight, and waits for the results.
void DecideBattle(Gamer& gamer, bool won);
// Changes this player's entry in every answer to a finished game from now on.
void ChangeRewards(Gamer& gamer, std::function<void(UserRewards&)> change);
// A level that many won before: each line of the map has its grade, and the ranking its place.
TharnDetails GradedTharn();

// Goes on from each panel, taking the first card of every choice, up to the "Summary" or the
// "Draft end". Gives the panels' names in order; `look` is called while each is shown.
using PanelVisitor = std::function<void(const std::string& panel)>;
std::vector<std::string> WalkResults(Gamer& gamer, const PanelVisitor& look = {});
// The same, but stops as well at the panel named `last`, which it leaves open.
std::vector<std::string> WalkResultsTo(Gamer& gamer, const std::string& last,
                                       const PanelVisitor& look = {});
// The same, and on to the menu.
std::vector<std::string> WalkToMenu(Gamer& gamer, const PanelVisitor& look = {});
// A visitor that calls `look` while the panel named `wanted` shows for the first time, and then
// sets `seen`.
PanelVisitor AtFirst(std::string wanted, bool& seen, std::function<void()> look);

// On the loot panel: wears each loot that is worth more than what its slot holds, scrolling the
// tray to it as a player would.
void WearBetterLoot(Gamer& gamer);

}  // namespace tharn
