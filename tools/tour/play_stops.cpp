// The play page, the choices and every panel of the results.
#include "base/lists.h"
#include "base/strings.h"
#include "engine/text/label.h"
#include "game/battle_ui/choose_skill.h"
#include "game/battle_ui/end_stage_screen.h"
#include "game/battle_ui/wb_reward.h"
#include "game/data/cst.h"
#include "game/localisation/texts.h"
#include "game/menu/on_click.h"
#include "game/online/searching_box.h"
#include "game/sheet/show_player.h"
#include "game/sheet/show_skill_details.h"
#include "game/stage/stage_manager.h"
#include "support/game/autopilot.h"
#include "support/game/community.h"
#include "support/game/results_walk.h"
#include "support/seeding.h"
#include "tour/tour.h"

namespace tharn {
namespace {

// Lies outside the range of cleared levels, where 0 is a valid count.
constexpr int kSurvivor = -1;

// Holds what a stop needs, in an order that matters: the party is prepared with the tour, the
// storage belongs to the party, and the player is endowed through the storage while being made.
// Members are initialised as declared, so moving one would use another too early.
struct Visit {
  // A survivor character with every mode open, or else one with that many Tharn levels cleared.
  explicit Visit(const Tour& tour, int tharns = kSurvivor)
      : tour(tour), player(party.NewPlayer("Isolde", {.endow = [&](int id) {
                                             seed::Gold(db, id, 4200);
                                             // Returns early, so a survivor character doesn't also
                                             // go through the seeding of Tharn levels.
                                             if (tharns == kSurvivor) return seed::Veteran(db, id);
                                             seed::Tharns(db, id, tharns);
                                           }})) {}

  void Shoot(const std::string& name, float after = 0.6f) {
    player.Wait(after);
    // Panel and mode names become file names: "won Loot" is saved as "won_loot".
    tour.Shoot(player.world, ToLower(Replace(name, " ", "_")));
  }

  // Shoots the panels as the walk reaches them. The prefix keeps two walks of one stop apart, as
  // their panels share names.
  void ShootResults(const std::string& prefix = {}) {
    // An unlock's second button comes only once it has been read.
    WalkResults(player, [&](const std::string& panel) {
      Shoot(prefix + panel, panel == "Unlocks" ? 3.3f : 1.7f);
    });
  }

  const Tour& tour;
  Party party{{.prepare = [this](World& world) { tour.Prepare(world); }}};
  server::Database& db = party.Storage();
  Gamer& player;
};

THARN_TOUR_STOP(play) {
  Visit visit(tour);
  Gamer& player = visit.player;
  for (const char* rival : {"Tristan", "Morgause", "Percival"}) visit.party.NewAccount(rival);
  // The arena comes last on purpose of the search below: "Start mode" starts the mode that was
  // tapped last.
  for (const char* mode : {"survivor", "survival", "worldboss", "competitive", "draft", "arena"}) {
    TapMode(player, mode);
    visit.Shoot(mode);
  }
  player.Tap("Start mode");
  visit.Shoot("searching");

  // The lower level is written to the storage, so the page shows it after the search is cancelled
  // and the client refreshed.
  seed::Level(visit.db, player.User().id, 6);
  player.Tap("CancelLadderSearch").Wait(0.5f);
  player.Refresh().Tap("Game Modes");
  visit.Shoot("modes");

  // The tiles are drawn again for a Tharn character only when the page is opened anew.
  seed::Tharns(visit.db, player.User().id, 43);
  OpenPage(player.Refresh(), "Character");
  TapMode(player, "tharn");
  visit.Shoot("tharn");
}

THARN_TOUR_STOP(choice) {
  Visit visit(tour);
  Gamer& player = visit.player;
  for (const auto& [name, kind] :
       {std::pair{"skill", server::OfferKind::NewSkill}, {"mastery", server::OfferKind::Upgrade}}) {
    // The offer must be in the storage before the choice is opened. Tapping the first card at the
    // end of the round uses it up, which clears the way for the next kind.
    seed::Offer(visit.db, player.User().id, kind);
    player.Find<ShowPlayer>()->OpenChoice();
    visit.Shoot(name, 1.5f);
    player.Tap(player.Find<ChooseSkill>()->tooltips.front()).Wait(1);
  }
  // As the results open it after a level-up.
  seed::Offer(visit.db, player.User().id);
  player.Do([&] {
    // The screen is still switched off, so the search has to cover inactive objects too, and the
    // screen is activated before its routine starts.
    ChooseSkill& screen = *player.Find<ChooseSkill>(Search::All);
    screen.SetActive(true);
    screen.StartRoutine(screen.Output(true, std::nullopt, true));
  });
  visit.Shoot("levelup", 1.5f);
  player.Tap(player.Find<ChooseSkill>()->tooltips.front()).Wait(1);
  const Texts& texts = Texts::Instance();
  // The prize panel is filled by hand, with no world boss fought. Only the weapon is real, made in
  // the storage for this account.
  player.Find<WBReward>(Search::All)
      ->Output(Fill(texts.thankYouForYourHelp, "<color=orange>Vulpyro</color>"),
               Fill(texts.yourRankWas, 3, 41),
               seed::Equipment(visit.db, player.User().main_id, "weapon", 70));
  visit.Shoot("world_boss_prize", 2);
}

THARN_TOUR_STOP(draft) {
  Visit visit(tour);
  Gamer& player = visit.player;
  TapMode(player, "draft");
  player.WaitToTap("Start mode").Tap("Start mode");
  visit.Shoot("first_offer", 2);
  PickDraftCards(player);
  visit.Shoot("character");

  // Fights twice with the same drafted character, first to a win and then to a loss. Walking
  // through the results leads back to the sheet, where the second round finds its start button.
  for (const bool won : {true, false}) {
    player.Tap(player.Find<ShowPlayer>()->startTharnButton);
    WaitForBattle(player);
    DecideBattle(player, won);
    visit.ShootResults(won ? "won " : "lost ");
  }
}

// More than one game ever brings.
void HeapUp(UserRewards& rewards, server::Database& db, const UserData& account) {
  rewards.gold = 340;
  rewards.feedGain = 2;
  rewards.gainedStars = 2;
  rewards.maxHealthGain = 5;
  rewards.mfGain = 3;
  for (const char* slot : {"helm", "weapon", "boots", "necklace", "gloves", "chest"}) {
    // Count gives the items already in the list, so the last argument climbs by 9 from one slot to
    // the next: 20, 29, 38, 47, 56 and 65.
    rewards.loots.push_back(
        seed::Equipment(db, account.main_id, slot, 20 + 9 * Count(rewards.loots)));
  }
  rewards.quests = {{"5 Enemies hit in 1 Hit", "Hit 5 enemies with one blow", 3},
                    {"Max Range Projectile Hit", "Hit an enemy from as far as possible", 11}};
  // The list is replaced by one pet, which makes the index 0 below valid.
  rewards.pets = {seed::Pet(db, account.main_id, "Medusa", 3, 0)};
  rewards.pets[0].xp_gained = 120;
  rewards.pets[0].levelup = rewards.pets[0].breed_gained = 1;
  rewards.pets[0].newSkill = "Fireball";
}

THARN_TOUR_STOP(results_tharn) {
  Visit visit(tour, 6);
  Gamer& player = visit.player;
  // The change is set up before the battle, so that it is in place when the rewards arrive. It
  // keeps references to the visit and the player, which outlive it here.
  ChangeRewards(player, [&](UserRewards& rewards) {
    HeapUp(rewards, visit.db, player.User());
    rewards.tharnDetails = GradedTharn();
  });
  seed::Strong(visit.db, player.User().id);
  {
    // The pilot lives only in this block. It is gone before the walk through the results, where it
    // could otherwise act on the panels being shot.
    const Autopilot pilot(player.Refresh());
    TapIntoBattle(player, "tharn");
    WaitForResults(player);
  }
  WalkToMenu(player, [&](const std::string& panel) {
    visit.Shoot(panel, 1.7f);
    if (panel != "Loot") return;
    // Taking the first child needs at least one item on the panel, which the six heaped up above
    // provide.
    player.Hover(*player.Find<EndStageScreen>()->itemShowdownZone->Children().front());
    visit.Shoot("item");
  });

  // Drops the changed rewards, so the lost battle shows what the server itself gives.
  player.web.tamper.clear();
  TapIntoBattle(player, "tharn");
  DecideBattle(player, false);
  visit.ShootResults("lost ");
}

// A character who wins the last level, with gold enough for what the shop does not sell.
THARN_TOUR_STOP(results_offers) {
  // With all levels but the last cleared, the next Tharn battle is the last one.
  Visit visit(tour, Cst::LAST_THARN - 1);
  Gamer& player = visit.player;
  seed::Gold(visit.db, player.User().main_id, 30'000);
  seed::Strong(visit.db, player.User().id);
  {
    const Autopilot pilot(player.Refresh());
    TapIntoBattle(player, "tharn");
    WaitForResults(player);
  }
  // Walks on without pictures until the summary, where the offers stand.
  WalkResults(player);
  visit.Shoot("summary", 1.7f);
  player.Hover(Target("Alternate Build").In("Offers"));
  visit.Shoot("tooltip");

  const Texts& texts = Texts::Instance();
  for (const auto& [offer, shot] :
       {std::pair{"Alternate Build", "bought build"}, std::pair{"Mastery", "bought upgrade"}}) {
    // Both offers have their own "Buy", so the target is narrowed to the offer's name. The second
    // purchase counts on the first leaving the summary open.
    player.Tap(Target("Buy").In(offer)).WaitToTap(texts.confirm).Tap(texts.confirm);
    visit.Shoot(shot, 1.5f);
  }
}

THARN_TOUR_STOP(results_run) {
  Visit visit(tour);
  Gamer& player = visit.player;
  seed::Strong(visit.db, player.User().id);
  {
    const Autopilot pilot(player.Refresh());
    const StageManager& stage = TapIntoBattle(player, "survivor");
    // Lets the pilot fight its way to stage 7, within a limit of 900, before the battle is lost by
    // force. The results then have a run of some length to show.
    player.WaitUntil([&] { return stage.survivor_stage == 7; }, 900);
    DecideBattle(player, false);
  }
  visit.ShootResults();
}

THARN_TOUR_STOP(results_arena) {
  Visit visit(tour);
  seed::Strong(visit.db, visit.player.User().id);
  const Autopilot pilot(visit.player.Refresh());
  StartBattle(visit.player, "arena");
  // The arena battle runs its course under the pilot, as nothing here decides it, hence the long
  // limit.
  WaitForResults(visit.player, 600);
  // A search for players may go on over the results; this one finds nobody.
  SearchingBox& search = *visit.player.Find<SearchingBox>(Search::All);
  search.description->text = Texts::Instance().searchingForPlayers;
  search.SetActive(true);
  visit.Shoot("searching", 1.7f);
  // The box is hidden again before the walk, or it would lie over the panels in the pictures that
  // follow.
  search.SetActive(false);
  visit.ShootResults();
}

}  // namespace
}  // namespace tharn
