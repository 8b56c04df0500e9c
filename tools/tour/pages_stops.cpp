// The menu's pages after the sheet and the game modes, each empty and full.
#include "game/localisation/texts.h"
#include "game/settings.h"
#include "support/game/community.h"
#include "tour/tour.h"

namespace tharn {
namespace {

// The common start of these stops: a party with one player, Isolde, whose screen is the one shot.
class Visit {
 public:
  explicit Visit(const Tour& tour)
      : party({.prepare = [&tour](World& world) { tour.Prepare(world); }}),
        player(party.NewPlayer("Isolde")),
        tour_(tour) {}

  void Shoot(const char* name) {
    // Runs the whole party and not the player alone, so the other members move on too.
    party.Run(0.6);
    tour_.Shoot(player.world, name);
  }

  // The party must stay declared before the player, because members are initialised in this order
  // and the player comes out of the party.
  Party party;
  Gamer& player;

 private:
  const Tour& tour_;
};

THARN_TOUR_STOP(friends) {
  Visit visit(tour);
  Party& party = visit.party;
  const Texts& texts = Texts::Instance();
  OpenPage(visit.player, "Friends");
  visit.Shoot("empty");

  Gamer& guest = party.NewPlayer("Brannoch", {.skin = "Uruk"});
  party.Befriend(visit.player, guest);
  party.Befriend(visit.player, party.NewPlayer("Wilhelmina12"));
  for (const char* name : {"Corvin", "Dagny", "Eirik", "Fenna", "Garrick", "Hesper"}) {
    AddOfflineFriend(party, visit.player, name);
  }
  // Written straight to the storage, so that one friend's row has an aura, the hardcore mark and
  // another skin to show.
  party.Storage().Run(
      "UPDATE characters SET aura = 'Aura of Light', hardcore = 1, skin = 'Lila' WHERE username = "
      "'Wilhelmina12'");
  party.Post(guest, "invites_send", {{"friend_id", visit.player.User().id}});
  // The invitation is sent from the guest's side, and time has to pass before it shows on Isolde's
  // screen.
  party.Run(11);
  visit.Shoot("invited");
  // Turns the guest's invitation down, sends one back and leaves a name typed but not sent in the
  // field for a new friend.
  visit.player.Tap(texts.deny).Tap(texts.invite).Tap(texts.addFriend).Type("Ysolde");
  visit.Shoot("full");
}

THARN_TOUR_STOP(shop) {
  Visit visit(tour);
  seed::Gold(visit.party.Storage(), visit.player.User().main_id, 18'500);
  // The gold went into the storage behind the client's back, so the client is refreshed before it
  // opens the shop.
  OpenPage(visit.player.Refresh(), "Shop");
  visit.Shoot("offers");
  visit.player.Hover("Glacius");
  visit.Shoot("tooltip");
  OpenPage(visit.player, "Skins");
  visit.Shoot("skins");
}

THARN_TOUR_STOP(market) {
  Visit visit(tour);
  OpenPage(visit.player, "Market");
  visit.Shoot("empty");
  // Half of the offers had their price fall a few minutes ago, which shows in their colour.
  Gamer& seller = visit.party.NewPlayer("Brannoch");
  // By the time of the picture, these offers are 65 minutes old and those of the second call 15.
  StockMarket(visit.party, seller, 17);
  visit.party.SkipTime(50 * 60);
  StockMarket(visit.party, seller, 17);
  visit.party.SkipTime(15 * 60);
  seed::Gold(visit.party.Storage(), visit.player.User().main_id, 2'500);
  // The market is already open, so the way through the shop makes the page open anew with the
  // stocked offers.
  OpenPage(OpenPage(visit.player.Refresh(), "Shop"), "Market");
  visit.Shoot("full");
  visit.player.Choose("Set filter", "Medusa").Tap("Skill filter");
  visit.Shoot("filter");
}

THARN_TOUR_STOP(news) {
  Visit visit(tour);
  OpenPage(visit.player, "News");
  visit.Shoot("entry");
  visit.player.Tap("Bugs tab");
  visit.Shoot("no_bugs");

  Gamer& other = visit.party.NewPlayer("Brannoch");
  visit.party.Post(other, "bugs_add", {{"title", "The gate of the ninth level stays shut"}});
  // A title with a huge size tag and 380 wide letters shows whether the list holds its layout
  // against what players type.
  visit.party.Post(other, "bugs_add", {{"title", "<size=900%>" + std::string(380, 'W')}});
  // Counts on the first bug posted above having id 1, so no other bug may be posted before it.
  visit.party.Storage().Run("UPDATE bugs SET is_fixed = 1 WHERE id = 1");
  visit.player.Tap("ReportBug").Type("Bug title", "My pet walks through walls");
  visit.Shoot("report");
  visit.player.Tap("Send report");
  visit.Shoot("bugs");
}

THARN_TOUR_STOP(options) {
  Visit visit(tour);
  // The controls are chosen before the page is opened. For the desktop picture, the page is left
  // for the shop and opened again after the change.
  Use<GameSettings>().desktopControls = false;
  OpenPage(visit.player, "Options");
  visit.Shoot("touch");
  Use<GameSettings>().desktopControls = true;
  visit.player.User().aura = "Aura of Light";
  OpenPage(OpenPage(visit.player, "Shop"), "Options").Tap("Shortcut 2");
  visit.Shoot("desktop");
  visit.player.Tap("OpenChangeRegion");
  visit.Shoot("regions");
}

THARN_TOUR_STOP(characters) {
  Visit visit(tour);
  Gamer& player = visit.player;
  server::Database& db = visit.party.Storage();
  const Texts& texts = Texts::Instance();
  OpenPage(player, "Characters");
  visit.Shoot("one");

  AddCharacter(visit.party, player, "Brannoch", "Uruk");
  // AddCharacter returns the new character's id, which the seeding and the query below need to
  // reach the right row.
  seed::Tharns(db, AddCharacter(visit.party, player, "Wilhelmina12", "Lila"), 65);
  db.Run("UPDATE characters SET hardcore = 1, hardcore_death = 1, tharn = 12 WHERE id = ?",
         AddCharacter(visit.party, player, "Osric", "Skelli"));
  // The client learns of the characters' levels and marks only now, as they were written to the
  // storage directly.
  player.Refresh();
  visit.Shoot("several");

  player.Tap(texts.New);
  visit.Shoot("skin");
  player.Tap("Korgar").Type("Name", "ab").Tap(texts.enter);
  visit.Shoot("name");
  // With this version, choosing a skin leads on to the difficulty, where the walk above came to
  // the name. It has to be set before the new walk starts.
  Use<GameSettings>().version = "1.9.0";
  player.Tap("Close").Tap(texts.New).WaitToTap("Korgar").Tap("Korgar");
  visit.Shoot("difficulty");
  player.Tap(texts.difficulty + " 1");
  visit.Shoot("hardcore");
}

}  // namespace
}  // namespace tharn
