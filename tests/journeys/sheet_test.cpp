// The character sheet, worked by dragging, against the real server.
#include <gmock/gmock.h>

#include <mutex>

#include "base/lists.h"
#include "base/log.h"
#include "engine/platform/preferences.h"
#include "engine/render/camera.h"
#include "engine/text/label.h"
#include "game/battle_ui/choose_skill.h"
#include "game/battle_ui/full_auto.h"
#include "game/data/cst_looks.h"
#include "game/localisation/texts.h"
#include "game/menu/on_click.h"
#include "game/online/login_manager.h"
#include "game/online/market_checks.h"
#include "game/sheet/breeding_screen.h"
#include "game/sheet/gold_anim.h"
#include "game/sheet/item_icon.h"
#include "game/sheet/item_showdown.h"
#include "game/sheet/item_tooltip.h"
#include "game/sheet/mod_icon.h"
#include "game/sheet/placing.h"
#include "game/sheet/show_player.h"
#include "game/sheet/show_skill_details.h"
#include "game/sheet/skill_icon.h"
#include "game/sheet/skill_slot.h"
#include "game/skills/skill.h"
#include "game/stage/game_modes.h"
#include "scenes/kit/containers.h"
#include "scenes/sheet/cards.h"
#include "support/game/hoard.h"
#include "support/game/party.h"

namespace tharn {
namespace {

using testing::ElementsAre;

// These journeys work the character sheet as a player would, with drags, taps and hovers, and
// check what it shows, what the client holds and which requests went out. As a rule a test writes
// its items, pets, skills or gold straight into the server's database and then refreshes the
// player, since the client does not know of them before that. After an action it waits for the
// account's data or a slot to change, and then a little longer for the screen to follow. Where the
// real answer will not do, player.web delays, fails or replaces it. The last test builds its own
// parties, because it needs other screen widths.
class Sheet : public testing::Test {
 protected:
  ShowPlayer& View() { return *player.Find<ShowPlayer>(); }
  UserData& User() { return player.User(); }
  // Called after a wait that ended on data, so that positions, labels and the grid are read once
  // the redraw is over.
  void Settle() { player.Wait(0.3f); }

  // Writes to the database alone; the item has no icon until the player is refreshed.
  Item Give(const char* slot, int worth = 20) { return seed::Equipment(db, id, slot, worth); }
  // A place of -1 leaves the pet unworn, while 0 puts it in the first worn place. Level 0 makes an
  // egg.
  PetData GivePet(const char* kind, int level, int place = -1) {
    return seed::Pet(db, id, kind, level, place);
  }

  // Looks through the whole scene, so it finds worn pieces as well as those in the bag. The first
  // match wins, and a missing icon throws because a reference cannot be empty.
  ItemIcon& IconWhere(auto test) {
    for (const Ref<ItemIcon>& icon : FindAllInScene<ItemIcon>()) {
      if (test(*icon)) return *icon;
    }
    throw DriverError("the sheet has no such icon");
  }
  ItemIcon& Icon(const Item& item) {
    return IconWhere([&](const ItemIcon& icon) { return icon.item.id == item.id; });
  }
  // Kept apart from the overload for items, as the id compared here is the pet's and not the
  // item's.
  ItemIcon& Icon(const PetData& pet) {
    return IconWhere([&](const ItemIcon& icon) { return icon.pet.id == pet.id; });
  }
  // Meals are known by the slot name on their icon, not by an id.
  ItemIcon& Meals() {
    return IconWhere([](const ItemIcon& icon) { return icon.item.slot == "Feed"; });
  }
  // Takes the first match for the name within "Body"; at(0) throws if the skill is not shown.
  SkillIcon& Icon(const std::string& skill) {
    return *Target(skill).In("Body").Matches().at(0)->FindInChildren<SkillIcon>();
  }
  // An empty slot gives an empty string, so callers can compare names without checking for null.
  std::string InSlot(int slot) {
    const Ref<Skill> skill = View().skillSlots[slot]->skill;
    return skill ? skill->Name() : "";
  }
  // Gives the ids in the order of the grid, which the test of the pages relies on. Icons without
  // an item and special ones are left out, so pets and meals do not count.
  std::vector<int> ItemsOnPage() {
    std::vector<int> ids;
    for (const Ref<ItemIcon>& icon : View().itemSlotsGrid->FindAllInChildren<ItemIcon>()) {
      if (icon->HasItem() && !icon->item.special) ids.push_back(icon->item.id);
    }
    return ids;
  }

  // The order of these members matters: the player is made from the party, and the id is read
  // through the player, so each must be initialised after the one it needs.
  Party party;
  Gamer& player = party.NewPlayer("Ada");
  server::Database& db = party.Storage();
  const int id = User().id;
};

TEST_F(Sheet, ShowsProgressAndLeadsToTheRightGame) {
  // The bar counts from the start of the level: 600 xp at level 3 reads "150 / 465", so 450 belong
  // to the levels before.
  db.Run("UPDATE characters SET level = 3, xp = 600, heat_completed = 1");
  seed::Gold(db, id, 1234567);
  player.Refresh();
  for (const char* text :
       {"Level 3", "150 / 465", "1,234,567", "Difficulty 1", "Full Auto", "Ultimate", "Breaker"}) {
    EXPECT_TRUE(player.Sees(text)) << text;
  }
  EXPECT_FALSE(player.Sees(Texts::Instance().activeSkills));
  EXPECT_EQ(View().moveSpeed->PlainText(), "10%");
  // With one heat completed the choice runs from 1 to 2: Easier is barred at the lower end, and
  // Harder at the upper end once it has been pressed.
  EXPECT_FALSE(player.CanTap("Easier"));
  player.Tap("Harder").WaitFor("Difficulty 2");
  EXPECT_FALSE(player.CanTap("Harder"));
  const OnClick& start = *View().startTharnButton;
  // Reads what the button would start, so the choice of game can be checked without starting one.
  // It is evaluated afresh at each call.
  const auto offer = [&] { return start.methodToStart + " " + start.variation; };
  EXPECT_EQ(offer(), "StartGame survivor");
  player.Tap("Solo").WaitFor("Co-op");
  EXPECT_EQ(offer(), "StartLadderSearch survivor");

  // The label names the one that lies ahead, so 12 gives "13/65", and the button turns from
  // survivor to it.
  seed::Tharns(db, id, 12);
  player.Refresh().WaitFor("Tharn 13/65");
  EXPECT_EQ(offer(), "StartGame tharn");
  EXPECT_EQ(View().showUpcomingEnemies->Children().size(), 2u);
  // At 65 of 65 nothing lies ahead, so the sheet shows Mastery and the button searches the
  // competitive ladder.
  db.Run("UPDATE characters SET tharn = 65");
  player.Refresh().WaitFor("Mastery");
  EXPECT_EQ(offer(), "StartLadderSearch competitive");
}

TEST_F(Sheet, AnItemIsPutOnAndTakenOffByDragging) {
  Item helm = Give("helm", 30);
  // The rolled stats are overwritten to make the sums below exact: 20 health on the bare 200 gives
  // 220, and 5 power on 0% gives 5%.
  helm.moveSpeed = helm.range = helm.aoe = helm.castSpeed = 0;
  helm.health = 20;
  helm.power = 5;
  db.Update("items", helm);
  player.Refresh().Hover(Icon(helm));
  EXPECT_TRUE(player.Sees("Rare Helm") && player.Sees("Stats value: 27"));
  EXPECT_EQ(View().itemTooltip->worth->text, "30");

  player.Drag(Icon(helm), "Equipment").WaitUntil([&] { return View().helmet->HasItem(); });
  Settle();
  EXPECT_EQ(View().power->PlainText(), "5%");
  EXPECT_EQ(View().health->PlainText(), "220");
  EXPECT_THAT(ItemsOnPage(), ElementsAre());

  // What is dragged is the slot's own icon. Once emptied it has to be back in its place, or the
  // slot would be left wherever the drop was made.
  const Vec3 place = View().helmet->Position();
  player.Drag(View().helmet, "Entries").WaitUntil([&] { return !View().helmet->HasItem(); });
  Settle();
  EXPECT_EQ(View().power->PlainText(), "0%");
  EXPECT_EQ(View().health->PlainText(), "200");
  EXPECT_THAT(ItemsOnPage(), ElementsAre(helm.id));
  EXPECT_EQ(View().helmet->Position(), place);
}

// A worn piece dropped on the sell zone goes back to its place at once, and is sold from there.
TEST_F(Sheet, AWornPieceIsSoldFromItsPlace) {
  const Item helm = Give("helm", 30);
  player.Refresh().Drag(Icon(helm), "Equipment").WaitUntil([&] {
    return View().helmet->HasItem();
  });
  Settle();
  const Vec3 place = View().helmet->Position();
  // With the answer held back for a second, the next two checks see the sheet while the sale is
  // still under way.
  player.web.delay = 1;
  player.Drag(View().helmet, "Sell zone");
  EXPECT_EQ(View().helmet->Position(), place);
  EXPECT_EQ(player.web.SentTo("item_sell").size(), 1u);
  player.web.delay = 0;
  player.WaitUntil([&] { return !View().helmet->HasItem(); });
  EXPECT_TRUE(User().equippedItems.empty());
}

// The comparison's title tags the worn piece's mark white and bold; a set piece's title ends its
// line.
TEST_F(Sheet, TheComparisonTitleMarksTheWornPiece) {
  const Item worn = Give("helm", 30);
  Item other = Give("helm", 60);
  // The second helm gets a set name so that both forms of title, with a set and without, appear
  // side by side.
  other.set_name = "Minos";
  db.Update("items", other);
  player.Refresh().Drag(Icon(worn), "Equipment").WaitUntil([&] {
    return View().helmet->HasItem();
  });
  Settle();
  player.Hover(Icon(other)).Wait(0.2f);
  // The second tooltip holds the worn piece and belongs to the comparison; unless it is up, its
  // title means nothing.
  ASSERT_TRUE(View().itemTooltip2->IsActive());
  // Titles are compared with their tags, so the place of the line break inside the bold and the
  // order of the closing tags count too.
  EXPECT_EQ(View().itemTooltip->title->text, "<b>Helm of Minos\n</b>");
  EXPECT_EQ(View().itemTooltip2->title->text,
            "<b><color=white>(Equipped)</b></color> <b>Rare Helm</b>");
}

// Meals are titled in a white that is shaded down to grey at its foot.
TEST_F(Sheet, MealsAreTitledInAShadedWhite) {
  db.Run("UPDATE accounts SET feed = 3");
  player.Refresh();
  Settle();
  player.Hover(Meals()).Wait(0.2f);
  const Label& title = *View().itemTooltip->title;
  // An assertion, because the gradient is dereferenced right after it.
  ASSERT_TRUE(title.gradient);
  EXPECT_EQ(title.gradient->bottomLeft, Cst::WHITE_GRADIENT.bottomLeft);
  EXPECT_EQ(title.gradient->topLeft, Cst::WHITE_GRADIENT.topLeft);
}

TEST_F(Sheet, ARingGoesToTheFingerThatItIsDroppedOn) {
  const Item ring = server::GiveItem(db, id, server::MakeArtifact("Faster Projectiles", 1));
  // The third place is chosen on purpose: a ring that went to the first free one would not end the
  // wait below.
  player.Refresh().Drag(Icon(ring), View().artifacts[2]);
  player.WaitUntil([&] { return View().artifacts[2]->item.id == ring.id; });
}

// While something is carried, the footer says what a drop there would do, or stays as it is.
TEST_F(Sheet, TheSellZoneSaysWhatADropThereDoes) {
  const Item boots = Give("boots");
  const Item ring = server::GiveItem(db, id, server::MakeArtifact("Faster Projectiles", 1));
  const PetData pet = GivePet("Cerberus", 1);
  seed::Skill(db, id, "Meteor");
  // Blizzard stands exactly at the limit and is offered no reshaping further down, so the limit
  // itself is already too high.
  seed::Skill(db, id, "Blizzard", Cst::MAX_MASTERY_FOR_RESHAPE);
  const Texts& texts = Texts::Instance();
  // Picks the icon up, carries it to the origin, notes the footer's text and whether the drop zone
  // is marked, and lets go there. Both must be hidden again after the release.
  const auto carried = [&](const Target& what) {
    player.Hover(what).Hold(KeyCode::Mouse0).Wait(0.3f).MoveTo({0, 0}).Wait(0.1f);
    // A hidden sell zone reads as an empty string, which is what the checks below expect where a
    // drop would do nothing.
    const std::string shown =
        View().sellZone->IsShown() ? View().sellZone->FindInChildren<Label>()->text : "";
    const bool indicated = View().dropZoneIndicator->IsShown();
    player.Release(KeyCode::Mouse0).Wait(0.3f);
    EXPECT_FALSE(View().sellZone->IsShown() || View().dropZoneIndicator->IsShown());
    return std::pair{shown, indicated};
  };
  player.Refresh();
  EXPECT_EQ(carried(Icon(boots)), std::pair("<color=red>" + texts.sell + "</color>", true));
  EXPECT_EQ(carried(Icon(pet)), std::pair("<color=red>" + texts.delete_ + "</color>", true));
  // The ring cannot be sold, so the footer says nothing, yet the zone where it could be put on is
  // marked.
  EXPECT_EQ(carried(Icon(ring)), std::pair(std::string(), true));
  player.Tap("Tab skills").Wait(0.3f);
  EXPECT_EQ(carried(Icon("Meteor")).first, "<color=red>" + texts.reshape + "</color>");
  EXPECT_EQ(carried(Icon("Blizzard")).first, "");
  EXPECT_EQ(carried(Icon(InSlot(1))).first, "");
  // Carrying a thing about and letting go of it must not send a request.
  EXPECT_TRUE(player.web.SentTo("item_sell").empty() && player.web.SentTo("skill").empty());
}

TEST_F(Sheet, ASaleGoesToTheMarketAndCanBeTakenBackOrClaimed) {
  const Item kept = Give("boots", 100);
  const Item sold = Give("helm", 100);
  player.Refresh();
  EXPECT_FALSE(player.CanTap("Tab sold"));
  // Each answer has its refresh, whatever has become of the icon.
  player.web.delay = 1.5;
  // Empties the record of requests, so that the logins counted below are those that follow the two
  // sales.
  player.web.sent.clear();
  // The second piece is dropped while the first answer is still 1.5 seconds away. Waiting 3.5
  // seconds leaves room for two such delays in a row.
  player.Drag(Icon(kept), "Sell zone").Drag(Icon(sold), "Sell zone").Wait(3.5f);
  EXPECT_EQ(player.web.SentTo("login").size(), 2u);
  player.web.delay = 0;
  // The total is for both pieces: 2 times 1,256, the sum that the claim below brings for one.
  player.WaitToTap("Tab sold").Tap("Tab sold").WaitFor("2,512");

  // One of the two offers is withdrawn, so one sold item remains and the boots are back in the
  // bag.
  player.Drag(Icon(kept), "Take-back zone").WaitUntil([&] { return User().soldItems.size() == 1; });
  Settle();
  EXPECT_THAT(ItemsOnPage(), ElementsAre(kept.id));

  Gamer& buyer = party.NewPlayer("Bea", {.endow = [&](int other) { seed::Gold(db, other, 9000); }});
  // The purchase is posted directly in the buyer's name, without going through her screen.
  party.Post(buyer, "market_buy", {{"item_id", sold.id}});
  // The test does not refresh the seller, so the client has to learn of the sale by itself. That
  // is why the limit, 31, is so much longer than usual.
  player.WaitUntil([&] { return View().newSale->IsActive(); }, 31);
  player.Tap("Tab sold").WaitFor("Sold").Tap(Icon(sold)).WaitFor("+1,256 Gold");
  // Claiming the one finished sale leaves nothing to collect, so the mark goes out.
  player.WaitUntil([&] { return !View().newSale->IsActive(); });
  EXPECT_THAT(player.web.refusals, ElementsAre());
}

// A claim's answer is the gold that the sale brought, and only gold is announced.
TEST_F(Sheet, AClaimAnnouncesOnlyTheGoldThatItBrought) {
  // The lock guards the list in case a line is logged from another thread. The listener is
  // declared after the list and the mutex, so it is destroyed before them and cannot write to a
  // list that is gone.
  std::mutex heardMutex;
  std::vector<std::string> heard;
  const Log::Listener listener{[&](Log::Level, std::string_view line) {
    const std::scoped_lock lock(heardMutex);
    heard.emplace_back(line);
  }};
  // The same answer, "Removed.", appears twice: at a price of 10, under the minimum of 50, it
  // confirms a withdrawal, while at 100 gold was expected and the text fails to parse.
  const struct {
    const char* answer;
    int price;  // the minimum is 50: below it, the offer was withdrawn unsold
    const char* logged;
    const char* announced;
  } claims[] = {
      {"1500", 100, "received gold 1500", "+1,500 Gold"},
      {"0", 100, "weird", ""},
      {"Removed.", 10, "Removed non sold item", ""},
      {"Removed.", 100, "Error parsing gold from Removed.", ""},
  };
  for (const auto& claim : claims) {
    SCOPED_TRACE(claim.answer);
    // Noted before the claim, so that the wait below ends on a new refresh and not on one from an
    // earlier round.
    const size_t refreshes = player.web.SentTo("login").size();
    player.web.Reply("market_claim", claim.answer);
    const Ref<GoldAnim> anim = player.Find<GoldAnim>(Search::All);
    // Uses the helmet's icon as the sale and calls Claim directly, so no real offer is needed. The
    // text is cleared and the flag set first, or a former round's result could pass for this
    // one's.
    player.Do([&] {
      anim->text->text.clear();
      FindInScene<MarketChecks>(Search::All)->itemsToClaim = true;
      ItemIcon& icon = *View().helmet;
      icon.item.id = 5;
      icon.item.price = claim.price;
      icon.item.min_price = 50;
      icon.Claim();
    });
    // A refresh is expected in all four rounds, including those whose answer brings no gold.
    player.WaitUntil([&] { return player.web.SentTo("login").size() > refreshes; });
    EXPECT_EQ(player.web.SentTo("market_claim").back().Field("deleted"),
              claim.price < 50 ? "1" : "0");
    {
      const std::scoped_lock lock(heardMutex);
      // Lines pile up over the rounds, but the four expected ones differ, so an earlier round
      // cannot satisfy a later one.
      EXPECT_THAT(heard, testing::Contains(claim.logged));
    }
    EXPECT_EQ(anim->text->text, claim.announced);
    // The expression is true for an empty announcement: the flag must drop in the round that
    // brings 1500 and stay set in the other three.
    EXPECT_EQ(FindInScene<MarketChecks>(Search::All)->itemsToClaim, !*claim.announced);
    Settle();
  }
}

TEST_F(Sheet, AFailedRequestLeavesTheIconWhereItWas) {
  const Item helm = Give("helm");
  player.Refresh();
  Settle();
  const Vec3 place = Icon(helm).Position();
  // Requests are still recorded while the web is down, so the single attempt can be counted below.
  player.web.down = true;
  player.Drag(Icon(helm), "Equipment").Wait(1);
  EXPECT_EQ(player.web.SentTo("equip_item").size(), 1u);
  // The icon has to return to the very spot it was taken from, since the helm is still in the bag.
  EXPECT_EQ(Icon(helm).Position(), place);
  EXPECT_FALSE(View().currentlyDragging || View().sellZone->IsActive());
}

TEST_F(Sheet, ARedrawInMidDragEndsTheDrag) {
  const Item helm = Give("helm");
  // Waiting for "Sell" makes sure that the drag has really begun before the sheet is redrawn.
  player.Refresh().Hover(Icon(helm)).Hold(KeyCode::Mouse0).WaitFor("Sell");
  // The button is let go after the redraw, when the drag must already be over and the release has
  // nothing left to drop.
  player.Refresh().Release(KeyCode::Mouse0);
  EXPECT_FALSE(View().currentlyDragging || View().sellZone->IsActive());
}

TEST_F(Sheet, PagesShowEveryItemOnce) {
  for (int i = 0; i < 70; ++i) Give("boots");
  for (int i = 0; i < 5; ++i) GivePet("Minos", 1);
  db.Run("UPDATE accounts SET feed = 3");
  const auto leafThrough = [&] {
    player.Refresh().Tap("Tab skills").Wait(0.2f).Tap("Tab items").Wait(0.2f);
    std::vector<int> seen, sizes;
    // The page is read before the button is tried, so the last page is counted as well, and a bag
    // of one page would need no press.
    for (;; player.Tap("Next page").Wait(0.2f)) {
      for (const int item : ItemsOnPage()) seen.push_back(item);
      sizes.push_back(Count(ItemsOnPage()));
      if (!player.CanTap("Next page")) break;
    }
    // Compares ids in order and in number, so an item that is missing, doubled or out of place
    // fails.
    EXPECT_TRUE(std::ranges::equal(seen, User().inventoryItems, {}, {}, &Item::id));
    return sizes;
  };
  // The 5 pets and the meals take 6 places on the first page: 28 and 6 make 34, as many as the
  // second page holds. The last 8 items complete the 70.
  EXPECT_THAT(leafThrough(), ElementsAre(28, 34, 8));
  seed::Offer(db, id);
  // With the offer in the bag the two full pages hold one item fewer, 27 and 33, and the two
  // pushed out make the last page 10.
  EXPECT_THAT(leafThrough(), ElementsAre(27, 33, 10));
}

TEST_F(Sheet, AMealLevelsAHungryPetUpAndTheNewsComesOnce) {
  const PetData pet = GivePet("Cerberus", 1);
  const PetData egg = GivePet("Minos", 0);
  // No feed left makes the pet hungry, and its xp is close enough to the next level for one meal
  // to reach it.
  db.Run("UPDATE pets SET xp = 390, feed_left = 0 WHERE id = ?", pet.id);
  db.Run("UPDATE pets SET xp = 35 WHERE id = ?", egg.id);
  db.Run("UPDATE accounts SET feed = 3");
  player.Refresh().Hover(Icon(egg)).WaitFor("Will hatch in 17 hours");
  // A "<" on the screen would be a tag shown as plain text.
  EXPECT_FALSE(player.Sees("<"));
  player.Drag(Meals(), Icon(egg));
  // An egg takes no meal, and the client turns the drop away without asking the server.
  EXPECT_TRUE(player.web.SentTo("pet_feed").empty());
  EXPECT_TRUE(Icon(pet).hungry->IsActive());

  player.Drag(Meals(), Icon(pet)).WaitFor("Cerberus leveled up").Tap(Texts::Instance().thanks);
  // A second reading of the account must not bring the same news again.
  player.Refresh();
  Settle();
  EXPECT_FALSE(player.Sees("leveled up"));
  // On the meals' icon this label holds how many are left: 3 less the one just eaten.
  EXPECT_EQ(Meals().abilityLevel->text, "2");
  EXPECT_EQ(Icon(pet).petLevel->text, "2");
  EXPECT_FALSE(Icon(pet).hungry->IsActive());
  player.Hover(Icon(pet)).WaitFor("meals left.");
  EXPECT_FALSE(player.Sees("<"));

  // The zone takes a meal without the player choosing a pet's icon, so the count falls from 2 once
  // more.
  player.Drag(Meals(), "Feed zone").WaitUntil([&] { return User().feed < 2; });
}

// The server tells of a hatching only once, in whatever reading of the account comes next.
TEST_F(Sheet, AnEggThatHatchesMeanwhileIsAnnouncedByAnyRefresh) {
  const PetData egg = GivePet("Minos", 0);
  db.Run("UPDATE pets SET xp = 195 WHERE id = ?", egg.id);
  player.Refresh();
  // The time passes on the server alone, so the client still shows an egg.
  party.SkipTime(server::kHour);
  const std::string first = InSlot(1);
  // Moving a skill has nothing to do with the egg; it serves as an action that makes the client
  // read the account again.
  player.Drag(Icon(first), "Slot 2").WaitFor("hatched");
}

// Dropped on the equipment, a sold item or pet comes back from the market, and a pet takes the
// place of the worn one that it is dropped on.
TEST_F(Sheet, TheEquipmentTakesBackASaleAndAPetTakesThePlaceItIsDroppedOn) {
  std::mutex heardMutex;
  std::vector<std::string> heard;
  const Log::Listener listener{[&](Log::Level, std::string_view line) {
    const std::scoped_lock lock(heardMutex);
    heard.emplace_back(line);
  }};
  const Item boots = Give("boots", 100);
  const PetData pet = GivePet("Nimrod", 1);
  // A sold pet stays in the list and is told by its deleted flag, whereas a sold item moves to
  // soldItems. The result of the search is dereferenced at once, so the pet must be in the list.
  const auto isSold = [&] {
    return FindIf(User().pets, [&](const PetData& own) { return own.id == pet.id; })->deleted;
  };
  player.Refresh().Drag(Icon(pet), "Sell zone").WaitUntil(isSold);
  player.Drag(Icon(boots), "Sell zone").WaitUntil([&] { return User().soldItems.size() == 1; });
  player.WaitToTap("Tab sold").Tap("Tab sold").Wait(0.3f).Drag(Icon(pet), "Equipment");
  player.WaitUntil([&] { return !isSold(); }).Wait(0.2f);
  player.WaitToTap("Tab sold").Tap("Tab sold").Wait(0.3f).Drag(Icon(boots), "Equipment");
  player.WaitUntil([&] { return User().soldItems.empty(); }).Wait(0.2f);
  // Dropping a sold thing on the equipment ends the sale and no more: it is not put on as well.
  EXPECT_TRUE(player.web.SentTo("equip_item").empty());
  EXPECT_TRUE(User().equippedItems.empty() && User().equippedPets.empty());

  const PetData worn = GivePet("Medusa", 2, 0);
  const PetData other = GivePet("Cerberus", 1);
  player.Refresh().Drag(Icon(other), Icon(worn));
  player.WaitUntil([&] { return !player.web.SentTo("equip_item").empty(); });
  // The subslot sent is that of the pet beneath the drop, 0, and not a free one.
  EXPECT_EQ(player.web.SentTo("equip_item").back().Field("subslot"), "0");
  player.WaitUntil([&] { return User().equippedPets.size() == 1; }).Wait(0.2f);
  // The newcomer replaces the worn pet instead of joining it.
  EXPECT_EQ(User().equippedPets.at(0).id, other.id);
  EXPECT_THAT(player.web.refusals, ElementsAre());
  const std::scoped_lock lock(heardMutex);
  EXPECT_THAT(heard, testing::IsSupersetOf(
                         {"Rebuy deleted cos tried to equip it", "Equipping pet in subslot 0"}));
}

TEST_F(Sheet, APetIsEquippedAndUnequipped) {
  const PetData pet = GivePet("Cerberus", 1);
  player.Refresh().Drag(Icon(pet), "Equipment");
  player.WaitUntil([&] { return User().equippedPets.size() == 1; }).Wait(0.2f);
  // The pet's icon is looked up again and is now the one in the worn place.
  player.Drag(Icon(pet), "Entries").WaitUntil([&] { return User().equippedPets.empty(); });
}

TEST_F(Sheet, TwoPetsShowTheirOddsAndLayAnEgg) {
  const PetData one = GivePet("Cerberus", 2);
  const PetData other = GivePet("Medusa", 3, 0);
  db.Run("UPDATE pets SET tier = 2 WHERE id = ?", other.id);
  std::mutex heardMutex;
  std::vector<std::string> heard;
  const Log::Listener listener{[&](Log::Level, std::string_view line) {
    const std::scoped_lock lock(heardMutex);
    heard.emplace_back(line);
  }};
  // The same pet is dropped in both places. It cannot be its own partner, so the press on Breed
  // must not send anything.
  player.Refresh().Drag(Icon(one), "Second parent").Drag(Icon(one), "First parent").Tap("Breed");
  Settle();
  EXPECT_TRUE(player.web.SentTo("pet_breed").empty());
  {
    const std::scoped_lock lock(heardMutex);
    // Both drops make an icon, although the second merely moves the pet from one place to the
    // other.
    EXPECT_EQ(std::ranges::count(heard, "icon created in breeding slot"), 2);
    EXPECT_THAT(heard, testing::IsSupersetOf({one.name + " was already in the breeding slots",
                                              std::string("No pets to breed")}));
  }

  // The four chances add up to 100: 31, 50, 16 and 3.
  const std::string odds = "Tier 1 : 31%\nTier 2 : 50%\nTier 3 : 16%\nTier 4 : 3%";
  player.Drag(Icon(other), "Second parent").WaitFor(odds);
  // With one of the pair gone, so are its odds.
  player.Drag(Icon(other), "First parent").Wait(0.2f);
  // The other pet has moved to the first place and pushed its partner out, so the second place is
  // empty.
  EXPECT_EQ(View().breedingScreen->breedingOdds->text, "");
  // The parents now stand the other way round and the odds are the same, so their order does not
  // matter.
  player.Drag(Icon(one), "Second parent").WaitFor(odds).Tap("Breed");
  // The two parents are kept, and the egg is the third.
  player.WaitUntil([&] { return User().pets.size() == 3; });
}

TEST_F(Sheet, SkillsMoveBetweenSlotsButTheDefenceStays) {
  const std::string first = InSlot(1), second = InSlot(2);
  player.Drag(Icon(first), "Slot 2").WaitUntil([&] { return InSlot(2) == first; }).Wait(0.2f);
  // A drop on a filled slot swaps the two skills.
  EXPECT_EQ(InSlot(1), second);
  player.Drag(Icon(first), "Slot 11").WaitUntil([&] { return InSlot(11) == first; }).Wait(0.2f);
  std::mutex heardMutex;
  std::vector<std::string> heard;
  const Log::Listener listener{[&](Log::Level, std::string_view line) {
    const std::scoped_lock lock(heardMutex);
    heard.emplace_back(line);
  }};
  // Neither move is allowed: no skill may take Teleport's slot, and Teleport may not leave it.
  player.Drag(Icon(second), Icon("Teleport")).Drag(Icon("Teleport"), "Slot 6");
  player.Drag(Icon(first), "Slot 11");
  // The two requests are those of the earlier moves. The three drags just made are turned away by
  // the client.
  EXPECT_EQ(player.web.SentTo("skill").size(), 2u);
  {
    const std::scoped_lock lock(heardMutex);
    EXPECT_THAT(heard, testing::Contains("same slot"));
  }

  // The button moves the skill from slot 1 to slot 5 without a drag.
  player.Tap(Target("ChangeAutocast").In("Slot 1")).WaitUntil([&] { return InSlot(5) == second; });
  // Full auto shows the items tab, whose grid must not keep the skills.
  const Item boots = Give("boots");
  player.Refresh().Tap("Tab skills").Wait(0.2f).Tap("Full Auto").Wait(0.1f);
  EXPECT_TRUE(User().fullAuto);
  EXPECT_TRUE(View().fullAuto->tick->IsShown());
  EXPECT_THAT(ItemsOnPage(), ElementsAre(boots.id));
  EXPECT_TRUE(View().itemSlotsGrid->FindAllInChildren<SkillIcon>().empty());
  // A second press puts it back as it was.
  player.Tap("Full Auto").Wait(0.1f);
  EXPECT_FALSE(User().fullAuto);
  // The choice is stored in the preferences too, and that copy has to follow.
  EXPECT_EQ(Use<Preferences>().GetInt("FullAuto"), 0);
  EXPECT_FALSE(View().fullAuto->tick->IsShown());
}

// Carrying a skill over another shows the other's card, to compare the two.
TEST_F(Sheet, ASkillCarriedOverAnotherShowsItsCard) {
  const std::string first = InSlot(1), second = InSlot(2);
  // The spot is noted before the drag begins, without its depth, since the pointer moves in two
  // dimensions.
  const Vec2 over = Icon(second).Self().Position().XY();
  player.Hover(Icon(first)).Hold(KeyCode::Mouse0).Wait(0.3f).MoveTo(over).Wait(0.2f);
  EXPECT_TRUE(View().currentlyDragging);
  EXPECT_TRUE(View().skillTooltip->IsShown());
  // The card is that of the skill beneath the pointer, not of the one being carried.
  EXPECT_EQ(View().skillTooltip->skill->Name(), second);
  player.Release(KeyCode::Mouse0).WaitUntil([&] { return InSlot(1) == second; });
}

TEST_F(Sheet, TheCardStaysOpenForBuyingAMod) {
  seed::Skill(db, id, "Meteor");
  seed::Gold(db, id, 1000);
  // The pointer goes from the icon onto the card itself and rests there for a second; the card
  // must stay open or its button could not be reached.
  player.Refresh().Hover(Icon("Meteor")).Hover(View().skillTooltip).Wait(1).Tap("300");
  player.WaitUntil([&] { return static_cast<bool>(player.Find<ChooseSkill>()); });
  // The mod is paid for before it is chosen: 1000 less 300.
  EXPECT_EQ(User().gold, 700);

  player.Wait(1.5f).Tap(player.Find<ChooseSkill>()->tooltips[0]);
  player.WaitUntil([&] { return !player.Find<ChooseSkill>(); }).Wait(0.5f);
  // With one mod bought the card shows 800. Moving the pointer to an empty spot then closes it.
  player.Hover(Icon("Meteor")).WaitFor("800").MoveTo({-9, 3}).Wait(0.5f);
  EXPECT_FALSE(View().skillTooltip->IsActive());
}

TEST_F(Sheet, AWonSkillWaitsInTheBagUntilItIsChosen) {
  seed::Offer(db, id);
  player.Refresh();
  SkillIcon& reward = *View().itemSlotsGrid->FindInChildren<SkillIcon>();
  // The icon has a skill without a name, as the player has yet to pick one.
  ASSERT_TRUE(reward.skill->Name().empty());
  player.Hover(reward).WaitFor("Use to learn a new skill");
  player.MoveTo({-9, 3}).Wait(0.2f);
  EXPECT_FALSE(View().itemTooltip->IsActive());
  player.Tap(reward).WaitUntil([&] { return static_cast<bool>(player.Find<ChooseSkill>()); });
}

TEST_F(Sheet, AWonModWaitsInTheBagUntilItIsChosen) {
  const int skill = db.All<int>("SELECT id FROM skills WHERE user_id = ?", id).at(0);
  // A mod still to be decided: three choices, each with its own amount, tied to a skill by its id.
  const ModData roll{.tier = 2,
                     .skill_id = skill,
                     .choice1 = "power",
                     .choice2 = "aoe",
                     .choice3 = "cooldown",
                     .amount1 = 0.12f,
                     .amount2 = 0.2f,
                     .amount3 = 0.06f};
  for (int i = 0; i < 2; ++i) db.Insert("mods", roll);
  player.Refresh();
  ModIcon& mods = *View().itemSlotsGrid->FindInChildren<ModIcon>();
  // Two mods waiting are gathered under one icon that carries their number.
  EXPECT_EQ(mods.numItems->text, "2");
  // The choice can exist before its cards do, so the wait asks for the panel, then for a card,
  // then for that card to be shown.
  player.Tap(mods).WaitUntil([&] {
    const Ref<ChooseSkill> choice = player.Find<ChooseSkill>();
    return choice && !choice->tooltips.empty() && choice->tooltips[0]->IsShown();
  });
  const std::string name =
      db.All<std::string>("SELECT skillName FROM skills WHERE id = ?", skill)[0];
  // The cards must be about the skill that the mod belongs to, whose name is read from the
  // database by the same id.
  EXPECT_EQ(player.Find<ChooseSkill>()->tooltips[0]->skill->Name(), name);
}

TEST_F(Sheet, ReshapingStatesItsPriceAndOpensANewChoice) {
  seed::Skill(db, id, "Meteor", 3);
  seed::Mods(db, "Meteor", 2);
  seed::Gold(db, id, 1000);
  player.Refresh().Drag(Icon("Meteor"), "Sell zone").WaitFor("Get 550 Gold back for Mods");
  player.WaitToTap("750 Gold").Tap("750 Gold");
  player.WaitUntil([&] { return static_cast<bool>(player.Find<ChooseSkill>()); });
  // Reshaping costs 750 and gives 550 back for the two mods: 1000 - 750 + 550 = 800.
  EXPECT_EQ(User().gold, 800);
  EXPECT_EQ(User().FindSkill("Meteor"), nullptr);
}

TEST_F(Sheet, AScrollAsksBeforeItResetsTheMasteries) {
  seed::Skill(db, id, "Meteor", 3);
  const Item scroll = server::GiveItem(db, id, server::MakeConsumable("Mastery Reset Scroll"));
  player.Refresh().Tap(Icon(scroll)).WaitFor("all your Masteries").WaitToTap("Reshape");
  // The scroll was the only thing in the bag, so an empty bag means that it has been used up.
  player.Tap("Reshape").WaitUntil([&] { return User().inventoryItems.empty(); });
  // The skill itself is kept and its mastery falls from 3 to 1.
  EXPECT_EQ(User().FindSkill("Meteor")->mastery, 1);
}

// A reset item that is a sale to claim is claimed, and one that is worn asks nothing.
TEST_F(Sheet, APressOnAResetItemThatIsWornOrSoldAsksNothing) {
  const Item scroll = server::GiveItem(db, id, server::MakeConsumable("Mastery Reset Scroll"));
  player.Refresh();
  ItemIcon& icon = Icon(scroll);
  player.web.Reply("market_claim", "Removed.");
  player.Do([&] {
    // The state is set on the icon and the press is called directly, so the server's item stays an
    // ordinary unused scroll.
    icon.item.equipped = 1;
    icon.OnPointerPress();
  });
  // Gives a popup time to appear, so that its absence means something.
  player.Wait(0.5f);
  EXPECT_FALSE(player.Sees("all your Masteries"));
  player.Do([&] {
    // The worn mark is taken off first, since otherwise the sale would not be what decides the
    // press.
    icon.item.equipped = 0;
    icon.item.sold_time = 1;
    icon.OnPointerPress();
  });
  player.WaitUntil([&] { return !player.web.SentTo("market_claim").empty(); }).Wait(0.5f);
  EXPECT_FALSE(player.Sees("all your Masteries"));
}

// With nothing to reset the popup says so for a moment, nothing is refreshed, and the scroll can be
// used again at once.
TEST_F(Sheet, AScrollWithNothingToResetSaysSoAndCanBeUsedAgain) {
  const Item scroll = server::GiveItem(db, id, server::MakeConsumable("Mastery Reset Scroll"));
  player.Refresh().Tap(Icon(scroll)).WaitToTap("Reshape").Tap("Reshape");
  player.WaitFor("No skills to reset.");
  const size_t refreshes = player.web.SentTo("login").size();
  // The routine must have ended while the message is still up, not once it has faded.
  EXPECT_FALSE(player.Session().specialCor.IsRunning());
  player.Wait(2.5f);
  EXPECT_FALSE(player.Sees("No skills to reset."));
  // The count is the same as when the message appeared, so no login went out while it was showing
  // or after it closed.
  EXPECT_EQ(player.web.SentTo("login").size(), refreshes);
  player.Tap(Icon(scroll)).WaitToTap("Reshape").Tap("Reshape");
  player.WaitUntil([&] { return player.web.SentTo("mastery_reroll").size() == 2; });
}

TEST_F(Sheet, AnInspectedPlayerCanOnlyBeLookedAt) {
  const int other = party.NewAccount("Bea");
  seed::Hoard(db, other, 3);
  seed::Mods(db, "Meteor", 1);
  seed::Gold(db, id, 50000);
  // The mark is set by hand before looking at the other player, to see whether it outlasts the
  // change of sheet.
  player.Refresh().Find<MarketChecks>()->itemsToClaim = true;
  player.Await(player.Session().InspectPlayer(other)).WaitFor("Bea");
  // The other player's gold is kept from view, and the 50,000 of the player himself must not show
  // in its place.
  EXPECT_EQ(View().gold->text, "?");
  // The player's own sales still wait for him, whoever's sheet he looks at.
  EXPECT_TRUE(View().newSale->IsShown());
  EXPECT_THAT(ItemsOnPage(), ElementsAre());
  EXPECT_FALSE(player.CanTap("Start") || player.CanTap("Tab skills"));

  player.Hover(Icon("Meteor")).WaitFor("Mods");
  EXPECT_FALSE(player.CanTap("Reroll mod") || player.CanTap("BuyNewModNoConfirm"));
  // Taking off a piece and moving a skill are both tried on the other player's sheet, and neither
  // may send a request.
  player.MoveTo({-9, 3}).Wait(0.3f).Drag(View().helmet, "Entries").Drag(Icon("Meteor"), "Slot 11");
  EXPECT_TRUE(player.web.SentTo("unequip").empty() && player.web.SentTo("skill").empty());
  player.Tap("Stop inspecting").WaitFor("50,000");
}

// Another player's progress and marks show on his sheet, though the enemies ahead do not.
TEST_F(Sheet, AnInspectedPlayerShowsHowFarHeHasCome) {
  const int other = party.NewAccount("Bea");
  seed::Tharns(db, other, 12);
  db.Run("UPDATE characters SET hardcore = 1, difficulty = 1 WHERE id = ?", other);
  player.Refresh().Await(player.Session().InspectPlayer(other)).WaitFor("Bea");
  EXPECT_TRUE(View().tharn->IsShown());
  EXPECT_EQ(View().tharn->PlainText(), "Tharn 13/65");
  EXPECT_FALSE(View().nextTharn->IsShown());
  // Difficulty 1 gets no line of its own; the text ends after Hardcore and its line break.
  EXPECT_EQ(View().hardcoreAndTier->text, "<color=red>Hardcore</color>\n");

  db.Run("UPDATE characters SET tharn = 65, difficulty = 3 WHERE id = ?", other);
  player.Await(player.Session().InspectPlayer(other)).WaitFor("Mastery");
  EXPECT_FALSE(View().tharn->IsShown());
  EXPECT_EQ(View().hardcoreAndTier->text,
            "<color=red>Hardcore</color>\n<color=purple>Difficulty 3</color>");

  // Off the old system the difficulty follows the heat: 4 completed gives 5, the next one up.
  db.Run("UPDATE characters SET is_old_system = 0, heat_completed = 4 WHERE id = ?", other);
  player.Await(player.Session().InspectPlayer(other)).WaitFor("Difficulty 5");
  EXPECT_FALSE(View().tharn->IsShown() || View().coopBlock->IsShown());
  EXPECT_TRUE(View().minusHeat->IsShown() && View().plusHeat->IsShown());
  // The two buttons are shown so that the sheet looks the same, but they may not change another
  // player's heat.
  EXPECT_FALSE(View().minusHeat->isEnabled || View().plusHeat->isEnabled);
}

TEST_F(Sheet, TheLootPanelClosesOnlyWhenItsRequestSucceeds) {
  const Item worn = Give("helm");
  const Item found = Give("helm", 30);
  seed::Wear(db, id, worn);
  player.Refresh();
  Ref<ItemShowdown> panel;
  // Builds the panel straight into the player's world, so no battle has to be won to reach it.
  player.world.Make(
      [&](Object& root) { panel = BuildLootPanel(kit::Canvas(root, "Loot", kit::Layer::Window)); });
  panel->Output(found, true);
  player.WaitFor("(Equipped)");
  player.web.Fail("equip_item");
  player.Tap("Equip+Sell").Wait(0.5f);
  // The item has not been put on, so the panel stays open and the player can try again.
  EXPECT_TRUE(panel->IsActive());

  // Removes the prepared failure, so the second press reaches the real server.
  player.web.canned.clear();
  player.Tap("Equip+Sell").WaitUntil([&] { return View().helmet->item.id == found.id; });
  EXPECT_FALSE(panel->IsActive());
  // The found helm is worn and the old one sold, which empties the bag. The panel keeps its own
  // icon for the next loot.
  EXPECT_TRUE(panel->itemIcon && User().inventoryItems.empty());
}

TEST(SheetTooltips, StayOnEveryScreenAndClearOfTheirIcons) {
  for (const int width : {960, 1680}) {
    // The width is set while the world is being prepared, before the player and the sheet exist.
    Party party({.prepare = [&](World& world) { world.Use<Screen>().width = width; }});
    Gamer& player = party.NewPlayer("Ada", {.endow = [&](int id) {
                                      seed::Hoard(party.Storage(), id, 30);
                                      seed::Mods(party.Storage(), "Meteor", 8);
                                    }});
    const ShowPlayer& sheet = *player.Find<ShowPlayer>();
    const auto check = [&](Component& icon) {
      // The pointer first goes to an empty spot so that the last card closes. The wait after the
      // hover is very short, so a card must be well placed almost as soon as it opens.
      player.MoveTo({0, 5.4f}).Wait(0.2f).Hover(icon).Wait(0.04f);
      for (const Object* tooltip :
           {&sheet.itemTooltip->Self(), &sheet.itemTooltip2->Self(), &sheet.skillTooltip->Self()}) {
        // A hover seldom opens all three cards, and a closed one has no place worth checking.
        if (!tooltip->IsActive()) continue;
        EXPECT_TRUE(Camera::Main()->VisibleArea().Contains(AreaOf(*tooltip))) << width;
        // A card lying over its own icon would come between the icon and the pointer.
        EXPECT_FALSE(AreaOf(*tooltip).Overlaps(AreaOf(icon.Self()))) << icon.Self().Path();
      }
      EXPECT_THAT(BadlySetTexts(), ElementsAre());
    };
    for (const Ref<ItemIcon>& icon : FindAllInScene<ItemIcon>()) check(*icon);
    for (const Ref<SkillIcon>& icon : FindAllInScene<SkillIcon>()) check(*icon);
  }
}

}  // namespace
}  // namespace tharn
