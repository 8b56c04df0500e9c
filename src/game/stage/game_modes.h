// The mode that the player chose and its settings, and the only way into a battle.
//
//   GameModes::Instance()->StartGame("survivor");
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/lasting.h"
#include "game/data/skill_records.h"

namespace tharn {

struct UserData;

class GameModes : public Lasting<GameModes> {
 public:
  // Takes the whole room into a game of that mode, or tells the player why not. A start that is
  // still under way is dropped.
  void StartGame(std::string gameType);
  void UnloadDraft();
  // For a battle that is being given up: its own popup is about to go with its scene.
  void ShowInMenu(std::string message);

  std::string mode;
  std::string map;
  // The Tharn level, or how far the loaded draft is. Other modes leave it as it was.
  int tier = 0;
  int survival_tier = 0;
  int survivor_tier = 0;
  int preGameTimer = 0;  // seconds before a competitive game begins
  int difficulty = 0;
  bool isCoop = false;

  std::vector<SkillData> testSkills;
  bool reOpenLevelup = false;  // the menu returns to the level-up choice after the test grounds

  std::shared_ptr<UserData> draftUser;  // null while no draft is loaded
  int draft_id = 0;
  int other_player_draft_id = 0;

 private:
  Routine ShowInMenuCo(std::string message);
  Routine WaitForStart();
  Task<bool> IsPartnerAllowed();
  Task<bool> ReachRoom();
  void PublishSettings() const;

  RoutineHandle start_;
};

}  // namespace tharn
