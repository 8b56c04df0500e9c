// The unit of a person or of an arena bot, filled from an account record.
// Created as "Player2" with {isBot, botId}, or with nothing for a spectator.
#pragma once

#include <functional>

#include "game/units/character.h"

namespace tharn {

class Drawable;
class Pet;

class Player : public Character {
 public:
  bool IsPlayer() const override { return true; }

  // The glow of a full set or a hardcore character.
  Ref<Drawable> fullsetPS, fullsetPS2;

  int botId = -1;
  std::vector<Ref<Pet>> myPets;  // on the owner's copy
  bool hideAllyAnims = false;
  bool knowsIfSpectator = false;
  bool finishedMyLoading = false;

  Ref<Skill> skillPressed;  // its key is held down
  bool readyForUnpause = true;

  void OnFirstFrame() override;
  void OnFrame() override;
  void DeclareCalls(rooms::CallTable& calls) const override;

  void IsSpec(bool spectates);
  void UserLoading(int id);
  void SetPlayerDeath();
  void ReviveFromArtifact();
  void UpdateReadyForUnpause(bool ready);
  // Shows another player's unit as friend or foe of the local one.
  void MarkSide();

 private:
  // Loading (player_loading.cpp)
  Routine Load();
  Task<bool> WaitFor(std::function<bool()> condition);
  // Who is waiting, for the warning of a time-out.
  Routine WaitToKnowIfSpectator(std::string_view who = "");
  Routine AddPlayerToGame();
  Routine MyLoadingSequence();
  Routine UpdateDataAndSkin();
  // Tells the server, with the game it happened in.
  void Report(const std::string& title) const;
  void ReportUnboundScene() const;
  // Back to the menu, with the message shown there and, unless told otherwise, reported.
  void GiveUp(const std::string& message, bool report = true);
  void CreatePets();
  void SetUpXpBar();
  void TakeStats();
  void TakeSkills();
  void TakeLooks();

  // In battle (player.cpp)
  void ShortcutListener();
  void AutocastListener();
  void Fall();
  void AwaitWorldRespawn();
  void LeaveLostMatch();

  float loadStart_ = 0;
  bool gaveUp_ = false;
};

}  // namespace tharn
