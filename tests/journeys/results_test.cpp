// How the results sit on a screen wider than the game was drawn for.
#include "engine/render/camera.h"
#include "engine/ui/box.h"
#include "game/data/reward_records.h"
#include "game/sheet/placing.h"
#include "game/sheet/show_player.h"
#include "journeys/stage_journey.h"

namespace tharn {
namespace {

class Results : public StageJourney {};

TEST_F(Results, OnAWideScreenThePanelsStayUnderTheOutcomeAndTheSummaryKeepsTogether) {
  Gamer& ada = Champion("Ada", 7);
  ada.world.Use<Screen>() = {2400, 1080};
  // The map has its three graded lines under the track.
  ChangeRewards(ada, [](UserRewards& rewards) {
    rewards.tharnDetails = GradedTharn();
    rewards.gainedStars = 1;
  });
  {
    const Autopilot pilot(ada);
    TapIntoBattle(ada, "tharn");
    WaitForResults(ada);
  }
  const EndStageScreen& screen = *StageOf(ada)->endStageScreen;
  const std::vector<std::string> panels = WalkResults(ada, [&](const std::string& name) {
    const Rect view = Camera::Main()->VisibleArea();
    const Rect outcome = AreaOf(*screen.outcome->Self().Parent());
    if (name == "Summary") {
      const Rect sheet = AreaOf(screen.showPlayer->Self());
      const Rect side = AreaOf(*screen.showSkills);
      EXPECT_LT(side.min.x - sheet.max.x, 1);
      EXPECT_NEAR(sheet.min.x - view.min.x, view.max.x - side.max.x, 0.1f);
      return;
    }
    const Ref<Object> step = screen.Self().Child(name);
    if (!step) return;  // a choice of cards, a screen of its own
    for (const Object* panel : step->Children()) {
      if (!panel->IsActive() || !panel->Get<Box>()) continue;
      EXPECT_TRUE(view.Contains(AreaOf(*panel))) << name;
      EXPECT_FALSE(AreaOf(*panel).Overlaps(outcome)) << name;
    }
  });
  EXPECT_EQ(panels.front(), "Map");
  EXPECT_EQ(panels.back(), "Summary");
}

}  // namespace
}  // namespace tharn
