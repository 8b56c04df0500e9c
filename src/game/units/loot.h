// A pick-up on the ground. A player's own client claims it when the unit steps on it and announces
// the success; every client then records who took it.
//
// Created by the master as the room object "Loot" with {type, lootId, lootValue, lootStage}. The
// type is "treasure", "gold", "xp", "health" or the name of a character to rescue.
#pragma once

#include <string>

#include "engine/scene/component.h"
#include "engine/scene/template.h"
#include "rooms/client/networked.h"

namespace tharn {

namespace rooms {
class View;
}

class Animator;
class Character;
class HealthBar;
class Image;
class Lifewell;
class StageManager;

class Loot : public Component, public rooms::Networked {
 public:
  // The template's parts. This component and its trigger are on a child of the created object.
  Ref<rooms::View> view;
  Ref<Object> visual, poof, healAnim;
  Ref<Image> icon;
  Ref<Object> border;  // the beam of light over what is worth waiting for
  Ref<Object> permaRing1, permaRing2;
  Ref<Animator> lootingAnim;    // 4 s at speed 1
  Ref<Animator> disappearAnim;  // 10 s at speed 1, and the state "looted"
  Ref<Lifewell> bar;
  Ref<HealthBar> healthBar;
  Template textAnimPrefab;

  bool isLocal = false;  // not in the server's list of loots
  int lootId = 0, lootValue = 0, lootStage = 0;
  float lootingTimeNeeded = 1, lootingTime = 0;
  float lifetime = 10, existTime = 0;
  Ref<Character> lootingPlayer;
  bool isLooted = false;

  const std::string& Type() const { return Name(); }
  // The dead can take health, and nothing else.
  bool IsValid(const Character& unit) const;

  void SetLootingPlayer(int viewId);
  void ResetLooting();
  void RpcLootSuccess(int looter_id, bool gotHit, bool gotHitThisStage);

  void DeclareCalls(rooms::CallTable& calls) const override;
  void OnCreate() override;
  void OnFrame() override;
  void OnContactStay(Collider& other) override;
  void OnContactExit(Collider& other) override;

 private:
  void TakeKind();
  bool IsCaptive() const;
  bool IsBrawlPrize() const;
  void Expire();
  void AdvanceLooting();
  void AnnounceSuccess();
  void ShowGain(bool gotHitThisStage) const;
  bool RecordLooter(int looterId, bool gotHit, bool gotHitThisStage);
  void LootSuccess();
  void ApplyEffect() const;
  Routine Linger();
  Routine Poof();
  void Remove();

  Ref<StageManager> stageManager_;
  bool isLeaving_ = false;  // taken or expired
};

}  // namespace tharn
