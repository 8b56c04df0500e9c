/*
 * Taps a client from the menu into a battle, and later through the results that follow it. The
 * walk is a loop in WalkResultsTo: it waits until ShownPanel names a panel, records the name, lets
 * the visitor look, and has GoOnFrom make the tap that fits. No state is kept between calls; what
 * is up is read from the EndStageScreen each time. Everything that taps the results therefore
 * needs the battle to be over, which DecideBattle brings about and waits for.
 */
#include "support/game/results_walk.h"

#include <algorithm>
#include <map>

#include "base/lists.h"
#include "game/battle_ui/choose_skill.h"
#include "game/battle_ui/draft_card.h"
#include "game/battle_ui/end_stage_screen.h"
#include "game/battle_ui/show_draft_choices.h"
#include "game/data/reward_records.h"
#include "game/localisation/texts.h"
#include "game/menu/on_click.h"
#include "game/sheet/item_icon.h"
#include "game/sheet/item_showdown.h"
#include "game/sheet/show_skill_details.h"
#include "game/stage/stage_manager.h"
#include "support/game/autopilot.h"

namespace tharn {
namespace {

// Bounds the walk, so that results which keep coming back to the same panels end in a DriverError
// and not in an endless loop.
constexpr size_t kMostPanels = 60;

void TapWhenReady(Gamer& gamer, const Target& target) { gamer.WaitToTap(target).Tap(target); }

// Empty between two panels.
std::string ShownPanel(const EndStageScreen& screen) {
  // The order of these checks decides when several things are shown at once: the draft comes
  // first, then the skill choice, then the panels in the order of the list.
  if (screen.showDraftChoices->content->IsShown()) {
    return screen.showDraftChoices->endDraftAnim->IsShown() ? "Draft end" : "Draft choice";
  }
  // A choice whose request is still running does not count as shown, so the walk does not tap its
  // cards during that time.
  if (screen.chooseSkill->choices->IsShown() && !screen.chooseSkill->httpRunning) return "Choice";
  for (const Ref<Object>& panel :
       {screen.showMap, screen.showStars, screen.showPodiums, screen.showLoots,
        screen.showCorruptTharn, screen.showUnlocks, screen.showAchievements, screen.showStatsGain,
        screen.showPets, screen.showSkills}) {
    // The object's own name is handed on, because GoOnFrom looks for the "Go on" button inside the
    // object of that name.
    if (panel->IsShown()) return panel->name;
  }
  return {};
}

void GoOnFrom(Gamer& gamer, const EndStageScreen& screen, const std::string& panel) {
  if (panel == "Draft choice") return PickDraftCards(gamer);
  if (panel == "Choice") return TapWhenReady(gamer, screen.chooseSkill->tooltips.front());
  // Here the skip button is the way on, and no "Go on" is tapped. The next turn of the walk reads
  // the screen afresh, so a panel that is still up is recorded a second time.
  if (screen.skipTharn->IsShown() && !screen.keepTrying->IsShown()) {
    gamer.Tap(screen.skipTharn).WaitUntil([&] { return screen.tharnSkipped; });
    return;
  }
  TapWhenReady(gamer, Target("Go on").In(panel));
}

// Gives null for an empty slot. The pointer leads into the user's own list, so use it before
// anything changes what is worn.
const Item* WornIn(const UserData& user, const std::string& slot) {
  for (const Item& item : user.equippedItems) {
    if (item.slot == slot) return &item;
  }
  return nullptr;
}

}  // namespace

void TapMode(Gamer& gamer, const std::string& mode) {
  const std::map<std::string, std::string> tiles{
      {"tharn", "AstrineTharns"},
      {"survivor", "AstrineTharns"},
      {"training", "TrainingGrounds"},
      {"world", "World"},
      {"survival", "Survival"},
      {"worldboss", "Worldboss"},
      {"competitive", "Competitive"},
      {"arena", "Arena"},
      {"draft", "Draft"},
  };
  // A mode that is not in the table throws std::out_of_range here, before anything is tapped.
  const Target tile = Target(tiles.at(mode)).In("Modes");
  const Target entry = Target("Game Modes").In("MainMenu");
  // Skipped when the entry cannot be tapped, as when the modes are already open; the tile is then
  // waited for directly.
  if (gamer.CanTap(entry)) gamer.Tap(entry);
  TapWhenReady(gamer, tile);
}

StageManager& TapIntoBattle(Gamer& gamer, const std::string& mode) {
  TapMode(gamer, mode);
  if (mode != "training" && mode != "world") TapWhenReady(gamer, "Start mode");
  return WaitForBattle(gamer, 90);
}

void PickDraftCards(Gamer& gamer) {
  const Ref<ShowDraftChoices> window = gamer.Find<ShowDraftChoices>();
  gamer.WaitUntil([&] { return window->content->IsShown(); });
  while (window->content->IsShown()) {
    const Ref<DraftChoiceSelector> card = gamer.Find<DraftChoiceSelector>();
    TapWhenReady(gamer, card);
    // The reference turns empty when the tapped card is destroyed. Without this wait the next turn
    // could find and tap the same card again.
    gamer.WaitUntil([&] { return !card; });
  }
}

void DecideBattle(Gamer& gamer, bool won) {
  gamer.Do([&] { won ? StageOf(gamer)->GameSuccess(false) : StageOf(gamer)->GameFail(); });
  WaitForResults(gamer);
}

// Every pass searches the tray from the start, since wearing one item changes what the others are
// measured against. With 10 worn and loot of 12 and 15 in that order, both are put on in turn;
// with 15 first, the 12 stays in the tray.
void WearBetterLoot(Gamer& gamer) {
  const EndStageScreen& screen = *gamer.Find<EndStageScreen>(Search::All);
  const std::string equip = gamer.Do([] { return Texts::Instance().equip; });
  std::vector<int> tried;
  while (true) {
    Ref<ItemIcon> better;
    for (const Ref<ItemIcon>& icon : screen.itemShowdownZone->FindAllInChildren<ItemIcon>()) {
      const Item& item = icon->item;
      const Item* worn = WornIn(gamer.User(), item.slot);
      if (icon->IsDying() || item.special || Contains(tried, item.id)) continue;
      // Anything beats an empty slot, while an item of equal gear power is left alone.
      if (!worn || worn->gear_power < item.gear_power) {
        better = icon;
        break;
      }
    }
    if (!better) return;
    const int id = better->item.id;
    // Noted before the button is looked for, so an item that cannot be equipped is passed over
    // next time and the loop comes to an end.
    tried.push_back(id);
    // The tray shows a row at a time, and what lies below is scrolled to first.
    gamer.ScrollTo(better).Hover(better).WaitUntil(
        [&] { return screen.itemShowdown->itemId == id; });
    if (!gamer.CanTap(Target(equip).In("Choices"))) continue;
    gamer.Tap(Target(equip).In("Choices"));
    // The next pass compares with equippedItems, so it must not begin before the new item is
    // listed there.
    gamer.WaitUntil([&] {
      return std::ranges::any_of(gamer.User().equippedItems,
                                 [id](const Item& item) { return item.id == id; });
    });
  }
}

void ChangeRewards(Gamer& gamer, std::function<void(UserRewards&)> change) {
  // Replaces whatever tampering was set for this endpoint before, so of two calls only the later
  // one has an effect.
  gamer.web.tamper["end_game"] = [change = std::move(change)](Answer& answer) {
    ListUserRewards list = FromJson<ListUserRewards>(answer.text).value();
    // Changes the first entry only; an answer without entries throws.
    change(list.rewards.at(0));
    answer.text = ToJson(list);
  };
}

TharnDetails GradedTharn() {
  return {.rating = 88,
          .game_length = 41,
          .total_tries = 70,
          .total_successes = 20,
          .average_time = 55,
          .health_percent = 64,
          .average_health_percent = 48,
          .rating_success = 19,
          .rating_time = 15,
          .rating_health = 16,
          .tharn_ranking = 3,
          .tharn_ranking_total_players = 20,
          .pool_success = 20,
          .pool_time = 20};
}

std::vector<std::string> WalkResults(Gamer& gamer, const PanelVisitor& look) {
  return WalkResultsTo(gamer, "Summary", look);
}

std::vector<std::string> WalkResultsTo(Gamer& gamer, const std::string& last,
                                       const PanelVisitor& look) {
  const EndStageScreen& screen = *gamer.Find<EndStageScreen>(Search::All);
  std::vector<std::string> seen;
  while (seen.size() < kMostPanels) {
    gamer.WaitUntil([&] { return !ShownPanel(screen).empty(); });
    const std::string panel = seen.emplace_back(ShownPanel(screen));
    if (look) look(panel);
    // The last panel is part of the result, has been visited and stays open. The two fixed names
    // end the walk even if `last` never came up, so a caller that depends on it should check the
    // final name.
    if (panel == last || panel == "Summary" || panel == "Draft end") return seen;
    GoOnFrom(gamer, screen, panel);
  }
  throw DriverError("The results do not get past " + seen.back());
}

PanelVisitor AtFirst(std::string wanted, bool& seen, std::function<void()> look) {
  // `seen` is held by reference and must outlive the visitor. It is set only after `look` returns,
  // so a look that throws does not count.
  return [wanted = std::move(wanted), &seen, look = std::move(look)](const std::string& panel) {
    if (panel != wanted || seen) return;
    look();
    seen = true;
  };
}

std::vector<std::string> WalkToMenu(Gamer& gamer, const PanelVisitor& look) {
  const std::vector<std::string> seen = WalkResults(gamer, look);
  TapWhenReady(gamer, gamer.Do([] { return Texts::Instance().backToMenu; }));
  gamer.WaitForMenu();
  return seen;
}

}  // namespace tharn
