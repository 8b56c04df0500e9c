/*
 * Fills one row for a finished or an upcoming level. OutputSuccess first goes through
 * OutputUpcoming for the number and the portraits, then overwrites what differs for a finished
 * level, so that call has to stay ahead of the other lines.
 */
#include "game/sheet/tharn_output.h"

#include "engine/scene/world.h"
#include "engine/text/label.h"
#include "game/assets/skin_loader.h"
#include "game/battle_ui/enemy_icon.h"
#include "game/data/game_records.h"
#include "game/data/tools.h"
#include "game/localisation/texts.h"

namespace tharn {
namespace {

// More portraits than this shrink, to take no more room.
constexpr float kRoom = 4.6f;

}  // namespace

void TharnOutput::OutputSuccess(const TharnResult& finished, std::string text) {
  const Tharn* level = SkinLoader::Instance().tharns.Level(finished.tier);
  // A tier with no level gives an empty Tharn, so the row has no portraits but still shows its
  // result.
  OutputUpcoming(level ? *level : Tharn{}, std::move(text), "");
  // Set again because the empty Tharn would have left its own tier here.
  tier = finished.tier;
  upcomingReward->SetActive(false);
  time->text.clear();
  if (finished.skipped) {
    result->text = "<color=grey>Skipped</color>";
    return;
  }
  result->text = Texts::Instance().RatingToMedal(finished.rating);
  if (const auto seconds = Tools::GetSecondsDifference(finished.start, finished.end)) {
    time->text = Tools::SecondsToMinutes(*seconds, 3);
  }
}

void TharnOutput::OutputUpcoming(const Tharn& level, std::string text, std::string rewardText) {
  tier = level.tier;
  number->text = std::move(text);
  reward->text = std::move(rewardText);
  OutputTharnContent(enemyIcon, level, *content);
}

void TharnOutput::OutputTharnContent(const Template& enemyIconPrefab, const Tharn& level,
                                     Object& zone, int layerIndex, bool isCleared) {
  zone.DestroyChildren();
  std::vector<std::pair<std::string, int>> enemies;
  for (const GuardianGroup& group : level.guardians) {
    enemies.insert(enemies.end(), group.begin(), group.end());
  }
  // Demons have no tier of their own in this list, so -1 stands in for it; their weight is not
  // shown.
  for (const auto& [kind, weight] : level.demons) enemies.emplace_back(kind, -1);

  for (const auto& [name, enemyTier] : enemies) {
    auto& portrait = Instantiate<EnemyIcon>(enemyIconPrefab, {zone});
    portrait.Output(name, enemyTier, layerIndex, isCleared);
    // 4 enemies keep full size, since 4.6 / 4 is above 1; 8 enemies shrink to 0.575 each.
    portrait.Self().SetLocalScale(std::min(1.f, kRoom / enemies.size()));
  }
}

}  // namespace tharn
