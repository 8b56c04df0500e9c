// The lists, rows and cells that the results' panels are filled with.
#pragma once

#include <string>
#include <vector>

#include "base/ordered_map.h"
#include "engine/scene/component.h"
#include "engine/scene/template.h"
#include "game/data/game_records.h"
#include "game/data/skill_records.h"

namespace tharn {

class Image;
class Label;
struct Sprite;

// The players of a game, ranked by one figure. It stays hidden when nobody has scored.
class BestPlayerList : public Component {
 public:
  Ref<Object> listDiv;
  Template row;

  void Output(int PlayerStats::* figure, std::vector<PlayerStats> players);
};

// What one skill or pet did in a game.
struct SkillTally {
  SkillData skill;  // a pet has its kind as `mainType`
  int damage = 0;
  int help = 0;
};

// The most effective first, without those that did nothing. Help that came from other players'
// skills is summed up in a last entry.
std::vector<SkillTally> TallySkills(const std::vector<SkillData>& skills,
                                    const OrderedMap<std::string, int>& damage,
                                    const OrderedMap<std::string, int>& help);

class BestSkillsList : public Component {
 public:
  Ref<Object> listDiv;
  Template _uiSkillOutput;

  void Output(const std::vector<SkillTally>& tallies);
};

class UiSkillOutput : public Component {
 public:
  Ref<Label> title, result;
  Ref<Image> spriteRenderer;

  void Output(const SkillTally& tally);
};

struct StageCell {
  std::string result;
  std::string tier;
  const Sprite* enemyIcon = nullptr;  // without: a blank place
  bool cleared = false;
  bool next = false;
  bool unknown = false;    // a silhouette
  bool isCurrent = false;  // cleared just now
  std::string name;
  bool isBoss = false;
};

// One level or stage on the map.
class StageOutput : public Component {
 public:
  Ref<Label> result, tier, nameText;
  Ref<Image> enemyIcon, stage, arrow;
  Ref<Object> cleared, reveal, nextMark, unknownMark;

  void Output(const StageCell& cell);
};

class Achievement : public Component {
 public:
  Ref<Label> title, description, number;

  void Output(const PlayerQuest& quest);
};

// The highest count of each achievement, in the order in which they first occur.
std::vector<PlayerQuest> BestOfEachQuest(const std::vector<PlayerQuest>& quests);

}  // namespace tharn
