// What the pages of the game modes share: a description, a ranking and a start button.
#pragma once

#include <string>

#include "engine/scene/component.h"

namespace tharn {

class Label;
class OnClick;
struct UserData;

class ModePage : public Component {
 public:
  Ref<Label> description;
  Ref<Object> playerRankList;
  Ref<Label> noRanks;  // shown while nobody is ranked
  Ref<OnClick> startButton;

 protected:
  static UserData& Account();
  static Wait LoggedIn();

  // The title of the two pages of the main modes.
  static void PaintTitle(Label& title);
  void OutputRanks(std::string ladder, int playerRank, int myScore, int heat = 0);
  // Keeps the start button in step with the rule for as long as the page is shown.
  void AllowStartWhile(bool (*rule)());
  // For the modes that have to be unlocked, and that only the host can start.
  static bool MayHost();
  // For the modes that are played once a day.
  void OfferDailyStart(bool canPlayToday);

 private:
  Routine FollowStartRule(bool (*rule)());
  Routine ShowRanks(std::string ladder, int playerRank, int myScore, int heat);

  RoutineHandle ranks_;
  RoutineHandle startRule_;
};

// Whether nothing keeps this player from starting games just now.
bool IsFreeToPlay();

}  // namespace tharn
