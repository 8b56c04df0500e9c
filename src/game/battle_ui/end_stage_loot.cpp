// The results' panel of loot, gold and experience.

#include <algorithm>

#include "base/lists.h"
#include "base/maths.h"
#include "base/strings.h"
#include "engine/platform/preferences.h"
#include "engine/scene/world.h"
#include "engine/text/label.h"
#include "game/assets/sound_manager.h"
#include "game/battle_ui/end_stage_screen.h"
#include "game/data/prices.h"
#include "game/data/user_data.h"
#include "game/localisation/texts.h"
#include "game/online/login_manager.h"
#include "game/sheet/item_icon.h"
#include "game/sheet/item_showdown.h"
#include "game/stage/stage_manager.h"
#include "game/units/lifewell.h"

namespace tharn {
namespace {

constexpr float kBarDelay = 0.2f;
constexpr float kLevelUpPause = 0.6f;

std::string Gain(int amount) { return amount >= 1 ? ToText(amount) : ""; }

// The width of one level, as the difference of two totals: if level 4 began at 300 and level 5 at
// 450, level 4 would take 150.
float XpOfLevel(int level) {
  return static_cast<float>(UserData::XPToReachLevel(level + 1) - UserData::XPToReachLevel(level));
}

}  // namespace

// The loot, gold and feed appear together at once. The routine then lasts as long as the
// experience bar needs, or ends straight away when no experience was gained.
Routine EndStageScreen::OutputLoots() {
  showLoots->SetActive(true);
  Say(*lootDialog, LootDialog());
  Say(*goldAmount, Gain(userRewards.gold));
  Say(*feedAmount, Gain(userRewards.feedGain));
  AddLootIcons();
  SoundManager::Instance().ui->QuickPlay("coins2");

  xpBar->SetActive(userRewards.xp > 0);
  if (userRewards.xp > 0) co_await FillXpBar();
}

// The first match wins: an egg outranks a potion, which outranks the world boss line. The hint
// about mods comes last, and needs gold from this game, a balance that covers the first price and
// no purchase noted in the preferences. Otherwise the text is empty.
std::string EndStageScreen::LootDialog() const {
  const Texts& texts = Texts::Instance();
  const auto found = [this](std::string_view slot) {
    return FindIf(userRewards.loots, [&](const Item& loot) { return loot.slot == slot; });
  };
  if (found("pet")) return texts.amazingYouFoundEgg;
  if (found("Skill Reset Potion")) return texts.haveAPotion;
  if (stageManager->IsMode("worldboss")) return texts.lootsDialogWB;

  const int firstModPrice = Cst::modPrices[0];
  const bool knowsMods = Use<Preferences>().GetInt("hasBoughtMod") == 1;
  if (userRewards.gold >= 1 && Account().gold >= firstModPrice && !knowsMods) {
    return Fill(texts.lookForMod, firstModPrice);
  }
  return {};
}

void EndStageScreen::AddLootIcons() {
  std::vector<Item> loots = userRewards.loots;
  // Sorts a copy, strongest first, so the rewards themselves keep their order.
  std::ranges::stable_sort(loots, std::greater(), &Item::gear_power);
  const bool hasItem = FindIf(loots, [](const Item& loot) { return loot.slot != "pet"; });
  itemDisplay->SetActive(hasItem);
  itemShowdown->SetActive(false);
  sellAll->SetActive(std::ranges::count_if(loots, IsSoldWithAll) >= kLootsWorthSellingAll);
  itemShowdownZone->DestroyChildren();
  lootTray->SetActive(!loots.empty());
  if (!loots.empty()) Instantiate(itemLootAnim4Prefab, {lootFlash});

  for (const Item& loot : loots) {
    // An egg's icon is given neither item nor pet data, only the shared tooltip, and skips the
    // set-up for items.
    if (loot.slot == "pet") {
      auto& egg = Instantiate<ItemIcon>(petIconPrefab, {itemShowdownZone});
      egg.itemTooltip = petTooltip;
      egg.OutputPetIcon({.lootAnim = true, .disabled = true});
      continue;
    }
    auto& icon = Instantiate<ItemIcon>(itemIconPrefab, {itemShowdownZone});
    icon.item = loot;
    icon.user = LoginManager::Instance()->user;
    icon.itemShowdown = itemShowdown;
    icon.OutputIcon({.disabled = true, .showEquippedText = true});
    // Eggs count too, so an item that comes with an egg does not open its tooltips by itself.
    if (Count(loots) == 1) icon.showTooltips();
  }
}

// The account has been refreshed already, so the bar starts from what it held before the game.
Routine EndStageScreen::FillXpBar() {
  const int gained = ToInt(userRewards.xp);
  const int reached = Account().level;
  int level = std::max(reached - userRewards.levelup, 0);
  const auto showCurrentLevel = [&](int xpInLevel) {
    showLevel->text = Fill("{0} {1}", Texts::Instance().level, level);
    xpBar->MaximumHealth = XpOfLevel(level);
    xpBar->CurrentHealth = static_cast<float>(std::max(xpInLevel, 0));
  };
  showXP->text = Fill("+{0} XP", userRewards.xp);
  // Takes the gain off the new total, then the start of the old level. With a total of 480, a gain
  // of 60 and a level that began at 400, the bar starts at 20.
  showCurrentLevel(Account().xp - gained - UserData::XPToReachLevel(level));
  co_await GameSeconds(kBarDelay);

  // One pass per level gained: fill what is missing, wait for the animation, then start the next
  // level empty. From 5 to 7 it runs twice.
  while (level < reached) {
    xpBar->AddToCurrentHealth(xpBar->MaximumHealth - xpBar->CurrentHealth);
    co_await GameSeconds(xpBar->AnimationDuration);
    SoundManager::Instance().ui->PlayLootSound();
    Instantiate(itemLootAnim3Prefab, {levelFlash});
    // Must precede showCurrentLevel, which reads level by reference for both the text and the
    // bar's width.
    ++level;
    showCurrentLevel(0);
    co_await GameSeconds(kLevelUpPause);
  }
  // After a level-up the bar is empty and needs the progress within the new level. Without one it
  // still holds the old progress, so only the gain is added.
  const int rest = userRewards.levelup != 0 ? Account().XPInCurrentLevel() : gained;
  xpBar->AddToCurrentHealth(static_cast<float>(rest));
}

}  // namespace tharn
