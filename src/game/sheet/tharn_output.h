// A row of a list of Tharn levels: its number, the player's result and the enemies' portraits.
#pragma once

#include <string>

#include "engine/scene/component.h"
#include "engine/scene/template.h"

namespace tharn {

class Label;
struct Tharn;
struct TharnResult;

class TharnOutput : public Component {
 public:
  int tier = 0;

  // Wired by the template.
  Ref<Label> number, result, time, reward;
  Ref<Object> content, upcomingReward;
  Template enemyIcon;

  void OutputSuccess(const TharnResult& finished, std::string text);
  void OutputUpcoming(const Tharn& level, std::string text, std::string rewardText);

  // Fills any row with a level's portraits, smaller when there are many.
  static void OutputTharnContent(const Template& enemyIconPrefab, const Tharn& level, Object& zone,
                                 int layerIndex = 0, bool isCleared = false);
};

}  // namespace tharn
