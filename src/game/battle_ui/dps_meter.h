// The live damage ranking: the stage's players or, against the world boss, the places around the
// local player among the results that this client last saw.
#pragma once

#include <string>
#include <vector>

#include "base/ordered_map.h"
#include "engine/scene/component.h"
#include "engine/scene/template.h"

namespace tharn {

class StageManager;
class UiPlayerInGame;

class DpsMeter : public Component {
 public:
  Ref<StageManager> stageManager;
  Template playerInDPSMeterPrefab;
  Ref<Object> listDiv;
  OrderedMap<std::string, int> playersStats;  // world boss results by user name

  // These come after every hit, so they only take note; the rows are redrawn once a frame.
  void UpdateDPSMeter() { stale_ = true; }
  void UpdateDPSMeterWB() { stale_ = true; }

  void OnShow() override { stale_ = true; }
  void OnFirstFrame() override;
  void OnLateFrame() override;

 private:
  struct Standing {
    std::string name;
    int damage = 0;
  };

  static std::string LocalName();
  void ShowPlayers();
  void ShowWorldBossWindow();
  void ShowRows(const std::vector<Standing>& ranking, size_t from, size_t to, bool boldRanks);

  std::vector<Ref<UiPlayerInGame>> rows_;
  bool stale_ = false;
};

}  // namespace tharn
