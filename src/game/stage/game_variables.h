// The battle scene's registry, through which everything finds the units, the arenas and the HUD:
// `FindInScene<GameVariables>()`.
#pragma once

#include <string>
#include <vector>

#include "base/ordered_map.h"
#include "engine/scene/component.h"
#include "engine/scene/template.h"

namespace tharn {

class Demon;
class GlobalText;
class Guardian;
class LoginManager;
class Map;
class Player;
class ShowSkillDetails;
class StageManager;
class Ui;

class GameVariables : public Component {
 public:
  Ref<ShowSkillDetails> skillTooltip;
  Ref<StageManager> stageManager;
  Ref<LoginManager> loginManager;
  Ref<GlobalText> globalText;
  Ref<Ui> ui;
  Ref<Object> activeSkills;  // the parent of every skill effect
  Template uiPlayerInGame;   // a row of the podiums

  // Units add themselves, and enemies leave when they are defeated. Bots count as players. Units
  // that were destroyed are dropped before the next frame's updates.
  std::vector<Ref<Player>> players;
  std::vector<Ref<Guardian>> guardians;
  std::vector<Ref<Demon>> demons;

  Ref<Map> map;
  std::vector<Ref<Map>> maps;
  const OrderedMap<std::string, int> mapToIndex{
      {"fire", 0}, {"ice", 1}, {"night", 2}, {"star", 3}, {"world", 4}};

  void OnCreate() override;
  void OnFirstFrame() override;
  void OnLateFrame() override;
};

}  // namespace tharn
