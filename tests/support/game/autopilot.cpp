/*
 * Plays battles from a routine on a component inside the client's own world. Every 0.1 s of real
 * time it looks up the stage and makes at most one click: the start button, a card, a skill icon
 * or a spot on the ground. The Autopilot owns the habits and the component holds them weakly, so
 * the routine ends at its next turn once the Autopilot is gone. The functions at the end start a
 * battle and step the gamer until the stage reaches a certain state.
 */
#include "support/game/autopilot.h"

#include <algorithm>

#include "engine/input/input.h"
#include "engine/input/pointer.h"
#include "engine/platform/preferences.h"
#include "engine/render/camera.h"
#include "game/battle_ui/choose_skill_in_game.h"
#include "game/battle_ui/end_stage_screen.h"
#include "game/battle_ui/new_skill_option.h"
#include "game/battle_ui/ui.h"
#include "game/data/tools.h"
#include "game/sheet/skill_icon.h"
#include "game/skills/skill.h"
#include "game/stage/game_modes.h"
#include "game/stage/game_variables.h"
#include "game/units/demon.h"
#include "game/units/guardian.h"
#include "game/units/loot.h"
#include "game/units/player.h"

namespace tharn {
namespace {

constexpr float kReactionTime = 0.1f;
constexpr float kBetweenSteps = 0.45f;  // any quicker and two clicks would make a double tap
constexpr float kStride = 8;
constexpr float kFightingDistance = 6;
constexpr float kTooClose = 3.5f;

class Hands : public Component {
 public:
  explicit Hands(std::weak_ptr<Habits> habits) : habits_(std::move(habits)) {}

  void OnCreate() override { StartRoutine(Play()); }

 private:
  Routine Play() {
    while (true) {
      co_await RealSeconds(kReactionTime);
      // Declared inside the loop so that it is released before the next wait. Held across the
      // wait, it would keep the habits alive and the routine would never end.
      const std::shared_ptr<Habits> habits = habits_.lock();
      if (!habits) co_return;
      const Ref<StageManager> stage = FindInScene<StageManager>();
      if (stage && !stage->gameOver) Act(*stage, *habits);
    }
  }

  // The start button and the cards come before fighting, and block it even when the habit of
  // clicking them is off.
  void Act(StageManager& stage, const Habits& habits) {
    if (stage.ui->startButton->IsShown()) {
      if (habits.startsTutorial) TryClick(*stage.ui->startButton);
    } else if (stage.chooseSkillInGame->IsShown()) {
      const auto card = stage.chooseSkillInGame->Self().FindInChildren<NewSkillOption>();
      if (habits.picksCards && card) TryClick(*card);
    } else if (habits.fights && stage.ui->player && stage.stageStarted && !stage.showing) {
      Fight(stage, *stage.ui->player, habits);
    }
  }

  // In order of preference: cast, back off, fetch loot, close in. With an enemy 3 away a wary
  // player retreats even if there is loot about; with one 5 away it goes for the loot.
  void Fight(StageManager& stage, Player& me, const Habits& habits) {
    const Ref<Character> enemy = NearestEnemy(*stage.game, me);
    if (enemy && CastAt(me, *enemy)) return;
    const Vec2 away = enemy ? (me.Position() - enemy->Position()).XY() : Vec2{};
    if (habits.wary && enemy && away.Length() < kTooClose) {
      // Straight away from the enemy: standing at (0, 0) with the enemy at (3, 0), it heads for
      // (-8, 0).
      const Vec2 back = me.Position().XY() + away.Normalized() * kStride;
      WalkTowards(stage, me, Vec3{back.x, back.y}, 1);
    } else if (const Ref<Loot> loot = habits.loots ? NearestLoot(me) : Ref<Loot>{}) {
      WalkTowards(stage, me, loot->Position(), 1);
    } else if (enemy) {
      // Stops 6 short of the enemy, well within the reach of at least 12 that CastAt allows.
      WalkTowards(stage, me, enemy->Position(), kFightingDistance);
    }
  }

  template <class T>
  static Ref<T> Nearest(const std::vector<Ref<T>>& things, Vec3 here) {
    // For an empty list min_element gives end(), which must not be dereferenced; the caller gets
    // an empty Ref instead.
    const auto nearest = std::ranges::min_element(
        things, {}, [here](const Ref<T>& thing) { return (thing->Position() - here).Length(); });
    return nearest == things.end() ? Ref<T>{} : *nearest;
  }

  static Ref<Character> NearestEnemy(const GameVariables& game, const Player& me) {
    std::vector<Ref<Character>> units(game.guardians.begin(), game.guardians.end());
    units.insert(units.end(), game.demons.begin(), game.demons.end());
    units.insert(units.end(), game.players.begin(), game.players.end());
    // The lists are joined whatever side their units are on, so IsEnemy has to sort them. The null
    // test comes first because the others dereference the unit.
    std::erase_if(units, [&me](const Ref<Character>& unit) {
      return !unit || unit->dying || unit->isShade || !me.IsEnemy(unit);
    });
    return Nearest(units, me.Position());
  }

  static Ref<Loot> NearestLoot(const Player& me) {
    std::vector<Ref<Loot>> loots = FindAllInScene<Loot>();
    std::erase_if(loots, [&me](const Ref<Loot>& loot) {
      return loot->isLooted || loot->existTime >= loot->lifetime || !loot->IsValid(me);
    });
    return Nearest(loots, me.Position());
  }

  // Tries the skills in list order and stops at the first whose icon takes the click. True tells
  // Fight that this turn is used up.
  bool CastAt(const Player& me, const Character& enemy) {
    if (!me.IsReadyToAttack()) return false;
    for (const Ref<Skill>& skill : me.skillList) {
      if (!skill || !skill->icon || skill->autocast || skill->coolingDown > 0) continue;
      if (skill->MainType() != "attack" || skill->isUltimate() || skill->isComboBreaker()) continue;
      // A skill with a range of 3 is still tried from 12 away, one with a range of 20 from 20.
      const float reach = std::max(skill->range, kFightingDistance * 2);
      if (!Tools::IsTargetInRange(reach, enemy.Position().XY(), me.Position().XY())) continue;
      if (TryClick(*skill->icon)) return true;
    }
    return false;
  }

  void WalkTowards(const StageManager& stage, const Player& me, Vec3 goal, float closeEnough) {
    const Vec2 way = (goal - me.Position()).XY();
    // Turns come every 0.1 s but steps at least 0.45 s apart, so most turns on the move end here.
    if (way.Length() <= closeEnough || RealTime() < nextStep_) return;
    // A goal 20 away gives a point 8 along the way; one 5 away is clicked itself.
    const Vec2 point = me.Position().XY() + way.Normalized() * std::min(way.Length(), kStride);
    for (const Ref<Object>& hit : Use<Pointer>().PickAll(point)) {
      // The HUD lies over that point and would get the click. nextStep_ is left alone, so the next
      // turn may try again.
      if (hit->IsWithin(stage.ui->Self())) return;
    }
    nextStep_ = RealTime() + kBetweenSteps;
    Click(Camera::Main()->WorldToScreen(point));
  }

  // False when the target does not take clicks just now.
  static bool TryClick(const Target& target) {
    try {
      Click(target.Aim());
      return true;
    } catch (const DriverError&) {
      return false;
    }
  }

  // Runs within a frame of the world and so cannot step it as Driver::Click does: Input gets the
  // move, the press and the release in the same frame.
  static void Click(Vec2 screenPoint) {
    Input& input = Use<Input>();
    input.MoveMouse(screenPoint);
    input.PressKey(KeyCode::Mouse0);
    input.ReleaseKey(KeyCode::Mouse0);
  }

  std::weak_ptr<Habits> habits_;
  float nextStep_ = 0;
};

}  // namespace

Autopilot::Autopilot(Gamer& gamer, Habits habits) : habits_(std::make_shared<Habits>(habits)) {
  gamer.world.Use<Preferences>().SetString("WayToMove", "pointer");
  gamer.Do([&] {
    Object& object = gamer.world.NewObject("Autopilot");
    // The pilot is created before the battle's scene is loaded and has to outlive the change.
    object.KeepAcrossScenes();
    object.Add<Hands>(habits_);
  });
}

Ref<StageManager> StageOf(Gamer& gamer) { return gamer.Find<StageManager>(); }

StageManager& StartBattle(Gamer& gamer, const std::string& mode) {
  gamer.Do([&] { GameModes::Instance()->StartGame(mode); });
  return WaitForBattle(gamer);
}

StageManager& WaitForBattle(Gamer& gamer, float realSeconds) {
  gamer.WaitUntil(
      [&] {
        // Looked up afresh at each check, as the stage may not exist yet when the wait begins.
        const Ref<StageManager> stage = StageOf(gamer);
        return stage && stage->aiStarted && stage->gameid >= 0 && !stage->gameOver;
      },
      realSeconds);
  // No frame has run since the condition held, so the stage is still there.
  return *StageOf(gamer);
}

void WaitForResults(Gamer& gamer, float realSeconds) {
  gamer.WaitUntil(
      [&] {
        const Ref<StageManager> stage = StageOf(gamer);
        return stage && stage->gameOver && !stage->stageStarted;
      },
      realSeconds);
}

}  // namespace tharn
