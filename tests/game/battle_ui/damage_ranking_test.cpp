// The HUD's live damage ranking, and the colours of the numbers that rise from hits.
#include <fmt/format.h>
#include <gmock/gmock.h>

#include "engine/render/image.h"
#include "engine/text/label.h"
#include "game/battle_ui/damage_done.h"
#include "game/battle_ui/dps_meter.h"
#include "game/battle_ui/ui.h"
#include "game/battle_ui/ui_player_in_game.h"
#include "game/data/user_data.h"
#include "game/online/login_manager.h"
#include "rooms/client/client.h"
#include "support/game/skirmish.h"
#include "support/seeding.h"

namespace tharn {
namespace {

// Rank, name and damage of each row shown, from the top. The local player's row is marked "*".
std::vector<std::string> Rows(const DpsMeter& meter) {
  std::vector<std::string> rows;
  for (const Ref<UiPlayerInGame>& row : meter.listDiv->FindAllInChildren<UiPlayerInGame>()) {
    const bool mine = row->nameTag->color == kGreen && row->rankText->color == kGreen;
    rows.push_back(row->rankText->text + " " + row->nameTag->text + " " + row->state->text +
                   (mine ? "*" : ""));
  }
  return rows;
}

UserData Rival(std::string name, int best) {
  UserData rival;
  rival.username = std::move(name);
  rival.worldboss_latest_result = best;
  return rival;
}

// Against the world boss the meter shows four places: the first ones, or two above the player and
// one below.
TEST(DamageRanking, AgainstTheWorldBossShowsThePlacesAroundThePlayer) {
  Skirmish fight;
  fight.HoldEnemies();
  Gamer& gamer = *fight.gamers[0];
  Player& hero = fight.Hero();
  const std::string me = gamer.User().username;
  StageManager& stage = fight.Stage();
  DpsMeter& meter = *stage.ui->dpsMeter;
  stage.gameMode = "worldboss";
  // The best results of the ranking that this client last showed, the player's own among them.
  gamer.Session().worldbossCurrentPodium = {Rival("Aldo", 900), Rival("Bree", 800),
                                            Rival(me, 2000),    Rival("Cato", 700),
                                            Rival("Dara", 600), Rival("Edda", 500)};
  meter.SetActive(true);

  const auto hit = [&](int damage) {
    fight.Do(hero, [&] { hero.SetDamageDone("Slash", "Demon", damage - hero.damageDone); });
    fight.party.Step();
    return Rows(meter);
  };
  // This battle's damage takes the place of the best result at once. Last of six shows three rows.
  EXPECT_THAT(hit(100), testing::ElementsAre("4 Dara 600", "5 Edda 500", "6 " + me + " 100*"));
  EXPECT_THAT(hit(550),
              testing::ElementsAre("3 Cato 700", "4 Dara 600", "5 " + me + " 550*", "6 Edda 500"));
  EXPECT_THAT(hit(650),
              testing::ElementsAre("2 Bree 800", "3 Cato 700", "4 " + me + " 650*", "5 Dara 600"));
  EXPECT_THAT(hit(750),
              testing::ElementsAre("1 Aldo 900", "2 Bree 800", "3 " + me + " 750*", "4 Cato 700"));
  // A tie goes to the one who was listed first.
  EXPECT_THAT(hit(800),
              testing::ElementsAre("1 Aldo 900", "2 Bree 800", "3 " + me + " 800*", "4 Cato 700"));
  EXPECT_THAT(hit(5000),
              testing::ElementsAre("1 " + me + " 5000*", "2 Aldo 900", "3 Bree 800", "4 Cato 700"));
}

TEST(DamageRanking, AgainstTheWorldBossAPlayerMissingFromTheResultsComesLast) {
  Skirmish fight;
  fight.HoldEnemies();
  Gamer& gamer = *fight.gamers[0];
  Player& hero = fight.Hero();
  const std::string me = gamer.User().username;
  StageManager& stage = fight.Stage();
  DpsMeter& meter = *stage.ui->dpsMeter;
  stage.gameMode = "worldboss";
  gamer.Session().worldbossCurrentPodium = {Rival("Aldo", 300), Rival("Bree", 200)};
  meter.SetActive(true);

  fight.Do(hero, [&] { hero.SetDamageDone("Slash", "Demon", 200); });
  fight.party.Step();
  EXPECT_THAT(Rows(meter), testing::ElementsAre("1 Aldo 300", "2 Bree 200", "3 " + me + " 200*"));
}

// Between players the ranking has them all, in bold places; equal damage keeps the order in which
// they joined.
TEST(DamageRanking, BetweenPlayersListsThemAllByDamage) {
  Skirmish fight{{.players = 2}};
  fight.HoldEnemies();
  const std::vector<Ref<Player>>& players = fight.Stage().game->players;
  ASSERT_EQ(players.size(), 2u);
  const DpsMeter& meter = *fight.Stage().ui->dpsMeter;
  ASSERT_TRUE(meter.IsShown());
  const bool firstIsMine = players[0] == Ref(&fight.Hero());
  const auto row = [&](int place, int player, int damage) {
    return fmt::format("<b>{}</b> {} {}{}", place, players[player]->Name(), damage,
                       firstIsMine == (player == 0) ? "*" : "");
  };
  const auto hit = [&](int player) {
    fight.Do(*players[player], [&] { players[player]->SetDamageDone("Slash", "Demon", 40); });
    fight.party.Step();
    return Rows(meter);
  };

  EXPECT_THAT(hit(1), testing::ElementsAre(row(1, 1, 40), row(2, 0, 0)));
  EXPECT_THAT(hit(0), testing::ElementsAre(row(1, 0, 40), row(2, 1, 40)));
}

// A row without an account opens nothing, and the podium marks the viewer's own row. Alone in a
// game, nothing is coloured anew.
TEST(DamageRanking, APodiumRowShowsItsAccountAndASoloNumberItsColour) {
  Skirmish fight;
  Gamer& gamer = *fight.gamers[0];
  gamer.Do([&] {
    UiPlayerInGame& row = Instantiate<UiPlayerInGame>(fight.Stage().game->uiPlayerInGame);
    UserData account = Rival("Aldo", 0);
    account.id = 41;
    account.skin = "Diana";
    account.hardcore = true;
    row.Output(&account, "12", "<b>1</b>", 41, -1);
    EXPECT_EQ(row.nameTag->text, "Aldo");
    EXPECT_TRUE(row.nameTag->bold);
    EXPECT_EQ(row.nameTag->color, kGreen);
    EXPECT_TRUE(row.auraHardcore->IsActive());
    EXPECT_TRUE(row.spriteRenderer->sprite);

    row.Output(nullptr, "", "", 41, -1);
    EXPECT_EQ(row.id, -1);
    EXPECT_EQ(row.nameTag->text, "");
    EXPECT_FALSE(row.nameTag->bold);
    EXPECT_NE(row.nameTag->color, kGreen);
    EXPECT_FALSE(row.auraHardcore->IsActive());
    EXPECT_FALSE(row.spriteRenderer->sprite);
    const size_t requests = gamer.web.sent.size();
    row.Inspect();
    EXPECT_EQ(gamer.web.sent.size(), requests);

    // A ranking row without a place keeps the one it shows.
    row.OutputDPSMeter("Bree", "30", "<b>2</b>", "Aldo");
    row.OutputDPSMeter("Bree", "40", "", "Aldo");
    EXPECT_EQ(row.rankText->text, "<b>2</b>");
    EXPECT_EQ(row.state->text, "40");

    // Alone, a number keeps the colour that it was sent with.
    const int hero = fight.Hero().view->Id();
    DamageDone& number = *gamer.Rooms().Create("Damage", fight.Hero().Position()).Get<DamageDone>();
    number.UpdateValue("12", 17, 0.5f, 0.5f, 0.5f, 1, hero, hero, true);
    EXPECT_TRUE(number.text->IsEnabled());
    EXPECT_EQ(number.text->color, (Color{0.5f, 0.5f, 0.5f}));
  });
}

// Each client colours a number as its own player sees the hit, and hides the hits between others
// but those of its pets.
TEST(DamageNumbers, AreColouredFromTheLocalPlayersPointOfView) {
  Skirmish fight{{.players = 2, .seed = [](auto& db, auto& user) {
                    seed::Pet(db, user.main_id, "Cerberus", 1, 0);
                  }}};
  fight.HoldEnemies();
  Demon& demon = fight.AddDemon("wasp");
  Player& mine = fight.Hero(0);
  Player& other = fight.Hero(1);
  ASSERT_FALSE(mine.myPets.empty());
  ASSERT_FALSE(other.myPets.empty());
  Character& myPet = *mine.myPets[0];
  Character& othersPet = *other.myPets[0];
  Gamer& gamer = *fight.gamers[0];
  const Color sent{0.5f, 0.5f, 0.5f};

  struct Case {
    Character* caster;
    Character* victim;
    bool crit;
    bool shown;
    Color color;
    float size;
  };
  const Case cases[] = {
      {&mine, &demon, false, true, kWhite, 17},
      {&mine, &demon, true, true, {1, 0.92156863f, 0.015686275f}, 17},
      {&demon, &mine, false, true, {0.8784f, 0.1373f, 0.2235f}, 17},
      {&myPet, &demon, true, true, {0, 1, 1}, 13},
      {&other, &demon, false, false, kWhite, 13},
      {&othersPet, &demon, false, false, {0, 1, 1}, 13},
      {&demon, &other, false, false, {0.8784f, 0.1373f, 0.2235f}, 13},
      {&demon, &myPet, false, false, {0.8784f, 0.1373f, 0.2235f}, 13},
  };
  for (const Case& c : cases) {
    const int caster = c.caster->view->Id(), victim = c.victim->view->Id();
    gamer.Do([&] {
      DamageDone& number = *gamer.Rooms().Create("Damage", demon.Position()).Get<DamageDone>();
      number.UpdateValue("12", 17, sent.r, sent.g, sent.b, sent.a, caster, victim, c.crit);
      const std::string what = c.caster->Name() + " on " + c.victim->Name();
      EXPECT_EQ(number.text->IsEnabled(), c.shown) << what;
      EXPECT_EQ(number.text->color, c.color) << what;
      EXPECT_EQ(number.text->nominalSize, c.size) << what;
    });
  }
}

}  // namespace
}  // namespace tharn
