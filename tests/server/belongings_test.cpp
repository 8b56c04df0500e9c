// Items, the market, pets and the shop.
#include "game/data/prices.h"
#include "playing.h"

namespace tharn::server {
namespace {

// Keeps the order in which the keys were sent, so comparing with FieldsOf checks order as well as
// presence. The names are views, so the parsed object has to outlive the list.
std::vector<std::string_view> KeysOf(const Json& object) {
  std::vector<std::string_view> keys;
  for (const Json& member : object) keys.push_back(member.key);
  return keys;
}

// A default record is enough here, because the names come from its layout and not from its values.
template <Record T>
std::vector<std::string_view> FieldsOf() {
  std::vector<std::string_view> names;
  for (const RecordLayout::Field& field : T{}.Layout().Fields()) names.push_back(field.name);
  return names;
}

class Belongings : public Playing {
 protected:
  // Returns the item as it was before the sale, so a test can seed and sell in one expression and
  // still work out SalePrice from it. The seller is paid that price at once, whether or not a
  // buyer turns up on the market.
  Item Sell(const Item& item) {
    EXPECT_TRUE(Post(anna, "item_sell", {{"itemid", item.id}, {"petid", -1}, {"buy", 0}}).Ok());
    return item;
  }
  // Asks as boris, because the offers are anna's. An empty market answers with a bare pair of
  // brackets instead of a record with a list, so that case is settled before parsing.
  std::vector<int> Market(Fields filters = {}) {
    const Response answer = Post(boris, "market_list", std::move(filters));
    std::vector<int> ids;
    if (answer.body == "[]") return ids;
    for (const Item& item : Parsed<ItemList>(answer).list) ids.push_back(item.id);
    return ids;
  }
  static Fields Order(std::string_view name) { return {{"itemName", name}, {"currency", "gold"}}; }
};

TEST_F(Belongings, EquippingCanSellWhatItReplacesAndASaleCanBeUndone) {
  const Item old = seed::Equipment(db, anna.id), better = seed::Equipment(db, anna.id);
  Post(anna, "equip_item", {{"itemid", old.id}});
  // The second round repeats a request that has already been carried out. It must neither sell the
  // old item again nor sell the better one as its own predecessor.
  for (int i = 0; i < 2; ++i)
    Post(anna, "equip_item", {{"itemid", better.id}, {"sell_previous", 1}});
  // Selling what is already sold is answered with Ok but pays nothing more, so the gold below is a
  // single SalePrice.
  Sell(old);
  const UserData user = Refresh(anna);
  EXPECT_EQ(user.equippedItems.at(0).id, better.id);
  EXPECT_EQ(user.soldItems.at(0).price, 0);
  EXPECT_EQ(user.gold, SalePrice(old));
  ExpectRefused(anna, "equip_item", {{"itemid", old.id}});

  // The first request buys the item back for what it brought, leaving 0 gold; the second finds
  // nothing left to undo.
  for (int i = 0; i < 2; ++i) Post(anna, "item_sell", {{"itemid", old.id}, {"buy", 1}});
  Post(anna, "unequip", {{"id", better.id}, {"type", "item"}, {"draft_id", -1}});
  EXPECT_EQ(Gold(anna), 0);
  EXPECT_EQ(Refresh(anna).inventoryItems.size(), 2);
  EXPECT_EQ(Post(anna, "item_sell", {{"itemids", ""}}).body, "Missing Item ID to sell.");
}

TEST_F(Belongings, NobodyTouchesWhatIsNotTheirs) {
  const int item = seed::Equipment(db, anna.id, "helm", 60).id;
  const int own = seed::Equipment(db, boris.id).id;
  const int pet = seed::Pet(db, anna.id, "Minos", 2).id;
  const int ownPet = seed::Pet(db, boris.id, "Minos", 2).id;
  // Everyone gets food and gold, so that no request below is refused merely for lack of means.
  db.Run("UPDATE accounts SET feed = 5, gold = 90000");
  Refresh(boris);
  // Not all of these reach for anna's things. Some use boris's own pet in a way he may not: in
  // place 1, though a new account has a single pet slot, or bred with itself. The sale of two
  // items mixes his own with hers and must be refused as a whole.
  const std::pair<const char*, Fields> requests[] = {
      {"equip_item", {{"itemid", item}}},
      {"equip_item", {{"pet_id", pet}}},
      {"equip_item", {{"pet_id", ownPet}, {"subslot", 1}}},
      {"unequip", {{"id", pet}, {"type", "pet"}}},
      {"item_sell", {{"itemids", fmt::format("{},{}", own, item)}}},
      {"item_sell", {{"petid", pet}}},
      {"market_buy", {{"item_id", item}}},
      {"market_claim", {{"item_id", item}, {"deleted", 1}}},
      {"pet_feed", {{"pet_id", pet}}},
      {"pet_breed", {{"pet1", ownPet}, {"pet2", pet}}},
      {"pet_breed", {{"pet1", ownPet}, {"pet2", ownPet}}},
      {"skin_select", {{"skin", "Lila"}}}};
  for (const auto& [endpoint, fields] : requests) ExpectRefused(boris, endpoint, fields);
}

TEST_F(Belongings, ArtifactsLevelUpTakeFreePlacesAndAreNeverSold) {
  const Item first = GiveItem(db, anna.id, MakeArtifact("Revive once", 1));
  const Item second = GiveItem(db, anna.id, MakeArtifact("Better Buffs", 1));
  // The first artifact is put on twice; the repeat must not take another place, so two are worn in
  // the end.
  for (const Item& item : {first, second, first}) Post(anna, "equip_item", {{"itemid", item.id}});
  // Another artifact of a kind already owned raises that one from level 1 to 2 and does not appear
  // as an item of its own.
  GiveItem(db, anna.id, MakeArtifact("Revive once", 1));
  const UserData user = Refresh(anna);
  ASSERT_EQ(user.equippedItems.size(), 2);
  EXPECT_EQ(std::pair(user.equippedItems[0].id, user.equippedItems[0].level),
            std::pair(first.id, 2));
  EXPECT_TRUE(user.inventoryItems.empty());
  ExpectRefused(anna, "item_sell", {{"itemid", first.id}});
}

TEST_F(Belongings, AMarketSalePaysTheSellerHalfOnce) {
  const Item item = Sell(seed::Equipment(db, anna.id, "helm", 100));
  const Fields id = {{"item_id", item.id}};
  EXPECT_EQ(Refresh(anna).soldItems.at(0).price, 2512);
  // Nothing has been sold yet, so there is nothing to claim.
  ExpectRefused(anna, "market_claim", id);
  ExpectRefused(boris, "market_buy", id);
  now += 10 * kHour;
  const int price = Refresh(anna).soldItems.at(0).price;
  EXPECT_LT(price, 2512);

  // Twice the price leaves boris enough for a second purchase, so that one is refused because the
  // item is gone and not for want of gold.
  seed::Gold(db, boris.id, 2 * price);
  EXPECT_TRUE(Post(boris, "market_buy", id).Ok());
  ExpectRefused(boris, "market_buy", id);
  EXPECT_TRUE(Market().empty());
  ExpectRefused(anna, "item_sell", {{"itemid", item.id}, {"buy", 1}});
  EXPECT_EQ(Gold(boris), price);
  EXPECT_EQ(Refresh(boris).inventoryItems.at(0).min_price, 0);

  // Nine days is far beyond the life of an offer. A sale that has been made still waits for its
  // seller, and withdrawing all offers does not touch it.
  now += 9 * kDay;
  Post(anna, "market_delete_all");
  EXPECT_EQ(Post(anna, "market_check_sales").body, "Items to Claim.");
  EXPECT_EQ(Post(anna, "market_claim", {id[0], {"deleted", 1}}).body, std::to_string(price / 2));
  ExpectRefused(anna, "market_claim", id);
  // Anna has been paid twice by different routes: SalePrice when she gave the item up, and half
  // the market price, rounded down, when she claimed it.
  EXPECT_EQ(Gold(anna), SalePrice(item) + price / 2);
  EXPECT_EQ(Post(anna, "market_check_sales").body, "No items to claim.");
}

TEST_F(Belongings, AnOfferSinksToItsFloorAndThenExpires) {
  const Item item = Sell(seed::Equipment(db, anna.id, "helm", 50));
  // There are two offers because one is withdrawn by a claim and the other by deleting all.
  Sell(seed::Equipment(db, anna.id, "helm", 50));
  seed::Gold(db, boris.id, 9000);
  // The price reaches its floor of 400 at exactly 72 hours, so one second earlier a limit of 400
  // finds nothing.
  now += 72 * kHour - 1;
  EXPECT_TRUE(Market({{"maxPrice", 400}}).empty());
  ++now;
  EXPECT_EQ(Market({{"maxPrice", 400}}).size(), 2);
  // This is one second short of 73 hours. The offer stays at its floor for that last hour and
  // leaves the market when the hour is full.
  now += kHour - 1;
  EXPECT_EQ(Refresh(anna).soldItems.at(0).price, 400);
  EXPECT_EQ(Market().size(), 2);
  ++now;
  EXPECT_LT(Refresh(anna).soldItems.at(0).price, 400);
  EXPECT_TRUE(Market().empty());
  ExpectRefused(boris, "market_buy", {{"item_id", item.id}});
  // With deleted at 0 the claim takes back an offer that nobody bought, and so it pays nothing.
  EXPECT_EQ(Post(anna, "market_claim", {{"item_id", item.id}, {"deleted", 0}}).body, "Removed.");
  Post(anna, "market_delete_all");
  EXPECT_TRUE(Refresh(anna).soldItems.empty());
}

TEST_F(Belongings, AFallenPriceIsMarkedForTenMinutes) {
  const Item item = Sell(seed::Equipment(db, anna.id, "helm", 100));
  const Seconds listed = now;
  const auto offer = [&] { return Parsed<ItemList>(Post(boris, "market_list")).list.at(0); };
  // The price falls on the full hour, and the mark covers the ten minutes from then on, the first
  // second included and the six hundredth not. The last entry lies nine minutes after the fall at
  // hour 71.
  const std::pair<Seconds, bool> moments[] = {{0, false},
                                              {kHour - 1, false},
                                              {kHour, true},
                                              {kHour + 1, true},
                                              {kHour + 10 * kMinute - 1, true},
                                              {kHour + 10 * kMinute, false},
                                              {71 * kHour + 9 * kMinute, true}};
  for (const auto& [age, isMarked] : moments) {
    // Each moment is counted from the listing, not from the moment before it.
    now = listed + age;
    EXPECT_EQ(offer().recent_price_update, isMarked) << age;
  }
  // At this age an open offer would be marked, so the missing mark below is due to the sale.
  now = listed + kHour;
  const int price = offer().price;
  seed::Gold(db, boris.id, price);
  ASSERT_TRUE(Post(boris, "market_buy", {{"item_id", item.id}}).Ok());
  EXPECT_FALSE(Refresh(anna).soldItems.at(0).recent_price_update);
}

// The client's records are the wire format: a key that holds its default is sent all the same.
TEST_F(Belongings, TheAccountAndTheMarketSendEveryKeyOfEveryRecordInOrder) {
  // The seeds are chosen to fill the lists: a worn helm, carried boots, a sold weapon, a pet in
  // its place, a skin and a second character. An empty list would pass the comparison below
  // without comparing anything.
  seed::Wear(db, anna.id, seed::Equipment(db, anna.id, "helm", 60));
  seed::Equipment(db, anna.id, "boots");
  const Item sold = Sell(seed::Equipment(db, anna.id, "weapon", 100));
  seed::Pet(db, anna.id, "Cerberus", 2, 0);
  seed::WornSkin(db, anna.id, "Lila");
  NewCharacter(anna, "Second");

  const Json own = *Json::Parse(Post("login", {{"id", anna.id}, {"password", anna.digest}}).body);
  EXPECT_EQ(KeysOf(own), FieldsOf<UserData>());
  const std::pair<const char*, std::vector<std::string_view>> lists[] = {
      {"characters", FieldsOf<CharaData>()},
      {"skins", FieldsOf<Skin>()},
      {"equippedItems", FieldsOf<Item>()},
      {"inventoryItems", FieldsOf<Item>()},
      {"soldItems", FieldsOf<Item>()},
      {"equippedPets", FieldsOf<PetData>()},
      {"pets", FieldsOf<PetData>()},
      {"equippedSkills", FieldsOf<SkillData>()},
      {"tharnResults", FieldsOf<TharnResult>()}};
  for (const auto& [list, fields] : lists) {
    // The results may be empty because nobody has played yet. The name is compared as a
    // string_view, so that its text counts and not its address.
    EXPECT_GE(own[list].size(), list == std::string_view("tharnResults") ? 0 : 1) << list;
    for (const Json& entry : own[list]) EXPECT_EQ(KeysOf(entry), fields) << list;
  }
  EXPECT_EQ(KeysOf(own["wbReward"]), FieldsOf<Item>());

  const Json market = *Json::Parse(Post(boris, "market_list").body);
  ASSERT_EQ(market["list"].size(), 1);
  EXPECT_EQ(market["list"][0]["id"].Int(), sold.id);
  EXPECT_EQ(KeysOf(market["list"][0]), FieldsOf<Item>());
}

TEST_F(Belongings, DeleteAllWithdrawsEveryUnsoldOfferAndNoSale) {
  const Item unsold = Sell(seed::Equipment(db, anna.id, "helm", 100));
  const Item bought = Sell(seed::Equipment(db, anna.id, "helm", 100));
  // An item of power 10 is too weak for the market. It is sold but never offered, so withdrawing
  // all offers leaves it in the list.
  const Item unlisted = Sell(seed::Equipment(db, anna.id, "helm", 10));
  seed::Gold(db, boris.id, 9000);
  ASSERT_TRUE(Post(boris, "market_buy", {{"item_id", bought.id}}).Ok());

  EXPECT_TRUE(Post(anna, "market_delete_all").Ok());
  std::vector<int> left;
  for (const Item& item : Refresh(anna).soldItems) left.push_back(item.id);
  EXPECT_THAT(left, testing::UnorderedElementsAre(bought.id, unlisted.id));
  EXPECT_TRUE(Market().empty());
  ExpectRefused(boris, "market_buy", {{"item_id", unsold.id}});
  EXPECT_EQ(Post(anna, "market_check_sales").body, "Items to Claim.");
}

TEST_F(Belongings, EachMarketFilterFindsItsItems) {
  // Every offer starts as the same helm of power 100 and differs in what change does to it, so
  // that a filter can be expected to find one item and no other.
  const auto offer = [&](auto change) {
    Item item;
    item.slot = "helm";
    item.gear_power = 100;
    change(item);
    return Sell(GiveItem(db, anna.id, item)).id;
  };
  // Building this table puts all the items on sale, so each filter below has to pick its own from
  // the full market.
  const std::pair<Field, int> cases[] = {
      {{"slot", "boots"}, offer([](Item& i) { i.slot = "boots"; })},
      {{"set", "Luci"}, offer([](Item& i) { i.set_name = "Luci"; })},
      {{"unique", 1}, offer([](Item& i) { i.name = "Shako"; })},
      {{"instances", 1}, offer([](Item& i) { i.mod_type2 = "instances"; })},
      {{"maxPrice", 800}, offer([](Item& i) { i.gear_power = 50; })},
      {{"skillWanted", "fireTrap"}, offer([](Item& i) { i.mod_skill3 = "Fire Trap"; })},
      {{"skillWanted", "ownedSkills"}, offer([](Item& i) { i.skill_mastery1 = "Slash"; })}};
  // Power 49 falls just short of being offered, while 50 in the table is enough. This item must
  // therefore be missing from the unfiltered count.
  offer([](Item& i) { i.gear_power = 49; });
  for (const auto& [filter, id] : cases)
    EXPECT_EQ(Market({filter}), std::vector{id}) << filter.value;
  EXPECT_EQ(Market().size(), std::size(cases));
  // Filters narrow each other: the Luci item is a helm, so asking for Luci boots finds nothing
  // even though both values exist on the market.
  EXPECT_EQ(Market({{"set", "Luci"}, {"slot", "helm"}}).size(), 1);
  EXPECT_TRUE(Market({{"set", "Luci"}, {"slot", "boots"}}).empty());
}

TEST_F(Belongings, AnEggHatchesInTwentyHoursOrSoonerByPlaying) {
  for (const Hero& hero : {anna, boris}) {
    seed::Gold(db, hero.id, 3000);
    Post(hero, "item_buy", Order("Egg"));
  }
  now += 19 * kHour + 30 * kMinute;
  // An egg gains 10 for each full hour, so nineteen and a half hours give 190 and not 195. It
  // hatches at twenty hours, when 200 is reached.
  for (const Hero& hero : {anna, boris}) EXPECT_EQ(Refresh(hero).pets.at(0).xp, 190);
  // Two minutes of play are enough to carry boris's egg over the line half an hour early. The next
  // refresh shows that the news is given once.
  EXPECT_EQ(Play(boris, "survivor", {}, {{"game_length", 120}}).pets.at(0).levelup, 1);
  EXPECT_EQ(Refresh(boris).pets.at(0).levelup, 0);

  now += 30 * kMinute;
  const PetData hatched = Refresh(anna).equippedPets.at(0);
  EXPECT_EQ(std::pair(hatched.level, hatched.levelup), std::pair(1, 1));
  EXPECT_FALSE(hatched.skill1.empty());
  now += 5 * kHour;
  // A hatched pet uses up one unit of feed_left an hour.
  EXPECT_EQ(Refresh(anna).pets.at(0).feed_left, hatched.feed_left - 5);
}

TEST_F(Belongings, MealsGoToHatchedPetsWhileTheyLast) {
  const PetData egg = seed::Pet(db, anna.id, "Minos", 0);
  const PetData resting = seed::Pet(db, anna.id), fighting = seed::Pet(db, anna.id, "Medusa", 1, 0);
  db.Run("UPDATE accounts SET feed = 2");
  // The refused meal must not be taken from the stock, because both meals are needed below.
  EXPECT_FALSE(Post(anna, "pet_feed", {{"pet_id", egg.id}}).Ok());
  Post(anna, "pet_feed", {{"pet_id", fighting.id}});
  Post(anna, "pet_feed_all");
  const UserData user = Refresh(anna);
  EXPECT_EQ(user.feed, 0);
  EXPECT_EQ(user.pets.at(1).xp, resting.xp);
  // A meal is worth 10 xp and one unit of feed_left. The pet in its place got both, one by name
  // and one from feeding all, while the resting pet went without.
  EXPECT_EQ(user.pets.at(2).xp, fighting.xp + 20);
  EXPECT_EQ(user.pets.at(2).feed_left, fighting.feed_left + 2);
}

TEST_F(Belongings, PetsBreedOnceSwapPlacesAndCanBeRestored) {
  const int mother = seed::Pet(db, anna.id, "Minos", 2, 0).id,
            father = seed::Pet(db, anna.id, "Medusa", 2).id;
  const Fields pair = {{"pet1", mother}, {"pet2", father}};
  Post(anna, "pet_breed", pair);
  ExpectRefused(anna, "pet_breed", pair);
  const PetData egg = Refresh(anna).pets.at(2);
  EXPECT_EQ(std::tuple(egg.parent1, egg.parent2, egg.GetLevel()), std::tuple(mother, father, 0));

  // No place is named by -1, and the mother holds the first one. The father takes it over from
  // her.
  Post(anna, "equip_item", {{"pet_id", father}, {"subslot", -1}});
  EXPECT_EQ(Refresh(anna).equippedPets.at(0).id, father);
  // The request names a pet by leaving itemid at -1. Selling a pet that is in its place also takes
  // it out of there.
  Post(anna, "item_sell", {{"itemid", -1}, {"petid", father}, {"buy", 0}});
  EXPECT_TRUE(Refresh(anna).equippedPets.empty());
  ExpectRefused(anna, "equip_item", {{"pet_id", father}});
  Post(anna, "item_sell", {{"itemid", -1}, {"petid", father}, {"buy", 1}});
  EXPECT_FALSE(Refresh(anna).pets.at(1).deleted);
}

TEST_F(Belongings, EveryShopEntryCostsItsPriceAndDelivers) {
  for (const Cst::ShopEntry& entry : Cst::SHOP_ENTRIES) {
    // One gold short must be refused and the exact price accepted, with nothing left over.
    seed::Gold(db, anna.id, entry.goldPrice - 1);
    ExpectRefused(anna, "item_buy", Order(entry.itemName));
    seed::Gold(db, anna.id, entry.goldPrice);
    Post(anna, "item_buy", Order(entry.itemName));
    EXPECT_EQ(Gold(anna), 0) << entry.itemName;
  }
  const UserData user = Refresh(anna);
  // A new account starts with one token and one pet slot, so the shop has added one of each.
  EXPECT_EQ(std::tuple(user.feed, user.skin_tokens, user.pet_slots), std::tuple(5000, 2, 2));
  EXPECT_EQ(user.inventoryItems.size(), 2);
  EXPECT_EQ(std::pair(user.pets.at(3).tier, user.pets.at(3).level), std::pair(3, 1));
  // With gold to spare, the refusal comes from the limit of four slots.
  db.Run("UPDATE accounts SET pet_slots = 4, gold = 900000");
  ExpectRefused(anna, "item_buy", Order("Extra Pet Slot"));
}

TEST_F(Belongings, ATokenBuysASkinButNoAuraAndNothingIsBoughtTwice) {
  seed::Gold(db, anna.id, 1'000'000);
  // The account's token is still unspent here, so the aura is refused for what it is. Skelli is
  // refused later because Lila has used the token up.
  ExpectRefused(anna, "skin_buy", {{"skin", "Aura of Light"}, {"currency", "token"}});
  Post(anna, "skin_buy", {{"skin", "Lila"}, {"currency", "token"}});
  ExpectRefused(anna, "skin_buy", {{"skin", "Skelli"}, {"currency", "token"}});
  Post(anna, "item_buy", Order("light"));
  // Half a million is still in hand, so gold is not the reason for this refusal.
  ExpectRefused(anna, "item_buy", Order("light"));
  // A skin and an aura are chosen through the same request but kept apart, so neither choice
  // replaces the other.
  for (const char* skin : {"Lila", "Aura of Light"}) Post(anna, "skin_select", {{"skin", skin}});
  const UserData user = Refresh(anna);
  EXPECT_EQ(user.skin + ", " + user.aura, "Lila, Aura of Light");
  EXPECT_EQ(user.gold, 500'000);
}

}  // namespace
}  // namespace tharn::server
