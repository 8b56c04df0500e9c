// The ways out of a battle: the in-game menu's abandon and the waiting screen's exit.
#include <mutex>

#include "base/log.h"
#include "game/online/login_manager.h"
#include "game/stage/stage_manager.h"
#include "journeys/stage_journey.h"

namespace tharn {
namespace {

using testing::Contains;
using testing::HasSubstr;

class Leaving : public StageJourney {
 protected:
  std::vector<std::string> Heard() {
    const std::scoped_lock lock(heardMutex_);
    return heard_;
  }

 private:
  std::mutex heardMutex_;
  std::vector<std::string> heard_;
  Log::Listener listener_{[this](Log::Level, std::string_view line) {
    const std::scoped_lock lock(heardMutex_);
    heard_.emplace_back(line);
  }};
};

// Alone in a game that the queue may still fill: the seat goes back to the queue, the game is not
// offered again, and the server hears that it was abandoned. A competitive game is left during its
// countdown, for the menu; a co-op run ends with the results of what was done so far.
TEST_F(Leaving, AbandoningAGameThatIsStillGatheringGivesUpItsSeat) {
  for (const bool competitive : {true, false}) {
    SCOPED_TRACE(competitive ? "competitive" : "co-op survivor");
    Gamer& player = Champion(competitive ? "Ada" : "Bea");
    // Someone idle makes for the long countdown.
    Gamer& idler = party.NewPlayer(competitive ? "IdlerA" : "IdlerB");
    if (competitive) {
      TapQueue(player, "competitive");
    } else {
      TapCoopQueue(player);
    }
    player.WaitUntil([&] {
      const Ref<StageManager> stage = StageOf(player);
      return stage && stage->aiStarted && stage->ui->player && (competitive || stage->gameid >= 0);
    });
    const StageManager& stage = *StageOf(player);
    const std::string gameId = ToText(stage.gameid);
    const std::string room = player.RoomName();
    ASSERT_FALSE(player.Rooms().RoomProperties().Get<bool>("GameStarted"));
    const size_t queued = player.web.SentTo("competitive_queue").size();

    LeaveByMenu(player);
    if (competitive) {
      player.WaitForMenu();
    } else {
      WaitForResults(player);
      EXPECT_TRUE(stage.isAbandonning);
    }
    player.Wait(1);
    const std::vector<WebLink::Sent> sent = player.web.SentTo("competitive_queue");
    ASSERT_EQ(sent.size(), queued + 1);
    EXPECT_EQ(sent.back().Field("action"), "cancel");
    EXPECT_EQ(sent.back().Field("roomId"), room);
    EXPECT_EQ(sent.back().Field("targetPlayerId"), "");
    EXPECT_THAT(player.Session().roomIdsCantRejoin, Contains(gameId));
    const std::vector<WebLink::Sent> abandoned = player.web.SentTo("abandon_game");
    ASSERT_EQ(abandoned.size(), 1u);
    EXPECT_EQ(abandoned.back().Field("gameid"), gameId);
    EXPECT_THAT(Heard(), Contains(HasSubstr("Abandonning game")));
    EXPECT_THAT(Heard(), Contains(HasSubstr("Canceling competitive/survivor coop queue")));
    party.Quit(player);
    party.Quit(idler);
  }
}

// The host's exit takes the whole room to the menu; a guest's takes only the guest. Neither leaves
// the room, which the partner still shares.
TEST_F(Leaving, TheWaitingScreensExitTakesTheRoomAlongOnlyFromTheHost) {
  for (const bool hostLeaves : {true, false}) {
    SCOPED_TRACE(hostLeaves ? "host" : "guest");
    Gamer& host = Champion(hostLeaves ? "HostA" : "HostB");
    Gamer& guest = Champion(hostLeaves ? "GuestA" : "GuestB");
    party.Join(host, guest);
    const std::string room = host.RoomName();
    const Autopilot hostPilot(host), guestPilot(guest);
    TapIntoBattle(host, "survivor");
    WaitForBattle(guest);

    Gamer& leaver = hostLeaves ? host : guest;
    Gamer& partner = hostLeaves ? guest : host;
    leaver.Do([&] { StageOf(leaver)->waitingScreen->SetActive(true); });
    leaver.Wait(0.2f).Tap("Stop waiting");
    leaver.WaitForMenu();
    party.Run(2);
    EXPECT_EQ(partner.Scene(), hostLeaves ? "menu" : "game");
    EXPECT_EQ(leaver.RoomName(), room);
    EXPECT_EQ(partner.RoomName(), room);
    party.Quit(host);
    party.Quit(guest);
  }
}

}  // namespace
}  // namespace tharn
