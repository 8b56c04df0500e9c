// The results of a stage: a fixed sequence of panels, each of which stays until the player closes
// it, and last the character sheet with the way back to the menu.
//
// Each group below has a source file of its own.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/ordered_map.h"
#include "engine/scene/component.h"
#include "engine/scene/template.h"
#include "game/battle_ui/unlock_notices.h"
#include "game/data/reward_records.h"

namespace tharn {

class BestPlayerList;
class BestSkillsList;
class ChooseSkill;
class Image;
class ItemInShop;
class ItemShowdown;
class ItemTooltip;
class Label;
class Lifewell;
class OnClick;
class ShowDraftChoices;
class ShowPlayer;
class StageManager;
class StageOutput;
struct UserData;

class EndStageScreen : public Component {
 public:
  // What the stage leaves here

  std::string rewardsResult;  // the server's answer; emptied once it has been read
  int screen = 0;             // 1 won, 0 lost
  int playerCount = 0;
  OrderedMap<std::string, int> skillDamageList, skillHelpList;
  std::vector<SkillData> skillList;  // the local player's skills, and pets as "pet" and their place
  UserRewards userRewards;           // this player's; written by the stage only after a skip

  // The sequence (end_stage_screen.cpp)

  // Start it on the shown screen. After a skipped level it reads no answer.
  Routine Output(bool skippedTharn);

  bool showingEndstage = false;
  bool tharnSkipped = false;

  Ref<StageManager> stageManager;  // without: the scene's
  Ref<Label> outcome;              // victory or defeat, over every panel
  Ref<ChooseSkill> chooseSkill;
  Ref<ShowDraftChoices> showDraftChoices;

  Ref<Image> backdrop;

  Ref<Object> showSkills;  // what goes with the sheet at the end, the way out among it
  Ref<Object> lobbyPlayerList;
  Ref<ShowPlayer> showPlayer, showDraftPlayer;
  Ref<BestSkillsList> bestSkillsList;

  // Offers beside the sheet (end_stage_offers.cpp)

  // What the shop does not sell: they come where the player sees what they would change. A
  // purchase hides its offer.
  Ref<ItemInShop> showAlternateBuild, showIncentiveMastery;

  void OnLateFrame() override;

  // The map (end_stage_map.cpp)

  Ref<Object> showMap, fireworksZone;
  Ref<Label> mapTitle, mapDesc1, mapDesc2, mapDesc3;
  std::vector<Ref<StageOutput>> stageOutputs;

  // Loot and experience (end_stage_loot.cpp). A label's holder is its parent.

  Ref<Object> showLoots, itemShowdownZone, sellAll;
  Ref<Object> lootTray;     // holds the zone, and is hidden with nothing in it
  Ref<Object> itemDisplay;  // where `itemShowdown` opens
  Ref<Object> lootFlash, levelFlash;
  Ref<ItemShowdown> itemShowdown;
  Ref<ItemTooltip> petTooltip;
  Ref<Label> lootDialog, goldAmount, feedAmount, showLevel, showXP;
  Ref<Lifewell> xpBar;
  Template itemIconPrefab, petIconPrefab, itemLootAnim3Prefab, itemLootAnim4Prefab;

  // The smaller panels (end_stage_panels.cpp)

  Ref<Object> showStars, starZone, fireworksZone2;
  Template starPrefab, fireWorksPrefab;

  Ref<Object> showPodiums;
  Ref<Label> podiumsDialog1, podiumsDialog2;
  Ref<BestPlayerList> bestDPS, bestHeal;

  Ref<Object> showCorruptTharn;
  Ref<Label> skipTharnDialog, skipTharnDialog2;
  Ref<OnClick> keepTrying, skipTharn;

  Ref<Object> showAchievements, achievementListZone;
  Template _achievement;

  Ref<Object> showStatsGain;
  Ref<Label> statsGainDialog, healthGain, betterLootsGain;

  Ref<Object> showPets, petShowdown, hatchedEgg, buttonOk4;
  Ref<Label> petsDialog;
  Template petPlace;  // a label, and a child "Icon"

  Ref<Object> showUnlocks, buttonOk1, draftTickets, unlockAnimation;
  Ref<Label> unlockedHeading, unlockedTitle, unlockedDetails;
  Ref<OnClick> unlockedGameMode;
  Ref<Image> unlockedPicture;  // within `unlockAnimation`

 private:
  static UserData& Account();
  // Shows the label's holder with that text, or hides it for an empty one.
  static void Say(Label& label, std::string text);
  bool IsWon() const { return screen == 1; }

  // The sequence

  enum class Answer { Unreadable, NotForMe, Read };
  void DefaultOutputState();
  void OutputOutcome();
  void SettleDown();
  Answer ReadRewards();
  void PlayVictorySound() const;
  Routine ShowStanding();
  Routine ShowGains();
  Routine ShowNews(std::optional<UnlockNotice> notice);
  Routine Present(Ref<Object> panel);
  Routine OfferSkill();
  Routine Finish();
  void OutputDraftEnd();
  void OutputSkillStats();

  // Offers beside the sheet

  void OutputOffers();
  void PriceOffers();
  int pricedForGold_ = -1;  // what the account had when the offers were last priced

  std::vector<PlayerStats> podium_;

  // The map

  void OutputActMap();
  void OutputActEnd();
  void OutputActTrack();
  void OutputRunMap();
  void OutputRunTrack();

  // Loot and experience

  Routine OutputLoots();
  std::string LootDialog() const;
  void AddLootIcons();
  Routine FillXpBar();

  // The smaller panels

  void OutputStars();
  void OutputPodiums();
  void OutputCorruptTharn();
  Routine WatchSkip();
  void OutputAchievements();
  void OutputStatsGain();
  void OutputDraftHeal();
  void OutputPets();
  void AddPetIcon(const PetData& pet);
  Routine ShowHatchedEggContent(int tier, std::string type);
  void ShowUnlocks(const UnlockNotice& notice);
  void ShowFinalUnlocks();
  void FillUnlocks(const UnlockNotice& notice);
  void StartFireworks(Object& zone);
  Routine Fireworks(Ref<Object> zone);

  RoutineHandle fireworks_;
};

// Whether the results offer this account another build, or another upgrade for every build.
bool OffersAlternateBuild(const UserData& user);
bool OffersMastery(const UserData& user);

// The fanfare of a won game, if it deserves one: empty for none.
std::string_view VictorySound(std::string_view mode, int tier,
                              const std::vector<std::string>& guardiansKilled);

}  // namespace tharn
