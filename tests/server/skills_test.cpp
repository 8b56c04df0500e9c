/*
 * Plays Anna's skill requests against the server and checks her state after each step. The helpers
 * send a form and log her in again, so most assertions read what the server stored rather than
 * what a reply claimed. Gold, skills and offers are stocked through the seed functions before the
 * requests that spend them. Boris stands for the other account, whose requests about her things
 * must be refused.
 */
#include "playing.h"

namespace tharn::server {
namespace {

using testing::HasSubstr;
using testing::Not;

class Skills : public Playing {
 protected:
  // Logs in at each call, so ids and slots are current. A skill that the selected build lacks
  // comes back as a default SkillData, recognisable by id 0.
  SkillData Skill(std::string_view name) {
    const UserData user = Refresh(anna);
    const SkillData* skill = user.FindSkill(name);
    return skill ? *skill : SkillData{};
  }
  NewSkillChoice Offer() { return Parsed<NewSkillChoice>(Post(anna, "new_skill_options")); }
  Response Choose(const NewSkillChoice& offer) {
    return Post(anna, "skill_choose", {{"choice", 1}, {"level", offer.level}});
  }
  // Ignores both replies, so a refused purchase shows only in the gold or in the number of mods.
  void BuyMod(std::string_view skill) {
    Post(anna, "skill_get_new_mods", {{"skill_id", Skill(skill).id}});
    Post(anna, "mod_choose", {{"choice", 1}});
  }
  // Gives a new item at every call, so items that a refusal left unused add up in the inventory.
  Response Use(const char* endpoint, const char* kind) {
    const int id = GiveItem(db, anna.id, MakeConsumable(kind)).id;
    return Post(anna, endpoint, {{"item_id", id}, {"target_build", 1}});
  }
};

TEST_F(Skills, AnOfferStaysUntilItIsRerolledOrTakenOnce) {
  seed::Offer(db, anna.id);
  seed::Offer(db, anna.id, OfferKind::Upgrade);
  const NewSkillChoice shown = Offer();
  EXPECT_EQ(ToJson(Offer()), ToJson(shown));
  ExpectRefused(anna, "new_skill_reroll", {{"choice_id", shown.id}});
  ExpectRefused(boris, "skill_choose", {{"choice", 1}, {"level", shown.level}});
  seed::Gold(db, anna.id, 300);
  EXPECT_EQ(Post(anna, "new_skill_reroll", {{"choice_id", shown.id}}).body, "50");

  const NewSkillChoice rerolled = Offer();
  EXPECT_NE(ToJson(rerolled), ToJson(shown));
  EXPECT_THAT(Choose(rerolled).body, HasSubstr("more levelups"));
  EXPECT_EQ(Skill(rerolled.choice1).slotEquipped, 5);
  const NewSkillChoice upgrade = Offer();
  // The upgrade is waiting by now, yet the level of the offer already taken is refused, so a
  // repeated request can't use up the next offer.
  EXPECT_FALSE(Choose(rerolled).Ok());
  EXPECT_THAT(Choose(upgrade).body, Not(HasSubstr("more levelups")));
  EXPECT_EQ(Skill(upgrade.choice1).mastery, 2);
  EXPECT_FALSE(FromJson<NewSkillChoice>(Post(anna, "new_skill_options").body));
}

TEST_F(Skills, ModsGetDearerAndOnlyOneRollWaitsAtATime) {
  seed::Gold(db, anna.id, 3500);
  const Fields fireball = {{"skill_id", Skill("Fireball").id}, {"mod_id", ""}};
  const auto roll = Parsed<ModData>(Post(anna, "skill_get_new_mods", fireball));
  // Asking for another skill returns the roll that waits, without a second charge: 3500 - 300 =
  // 3200.
  EXPECT_EQ(Parsed<ModData>(Post(anna, "skill_get_new_mods", {{"skill_id", Skill("Surge").id}})).id,
            roll.id);
  EXPECT_EQ(Gold(anna), 3200);
  seed::Gold(db, boris.id, 9000);
  ExpectRefused(boris, "skill_get_new_mods", {{"mod_id", roll.id}});
  ExpectRefused(boris, "skill_get_new_mods", fireball);

  const auto again = Parsed<ModData>(Post(anna, "skill_get_new_mods", {{"mod_id", roll.id}}));
  Post(anna, "mod_choose", {{"choice", 3}});
  const ModData mod = Skill("Fireball").mods.at(0);
  // The third choice of the second roll is what was stored, so the reroll replaced the first.
  EXPECT_EQ(std::pair(mod.chosen, mod.amount), std::pair(again.choice3, again.amount3));
  BuyMod("Fireball");
  EXPECT_EQ(Gold(anna), 400);
  ExpectRefused(anna, "skill_get_new_mods", fireball);

  seed::Gold(db, anna.id, 2'000'000);
  // Fireball has two mods, so seven more purchases would make nine; the count stops at 8.
  for (int i = 0; i < 7; ++i) BuyMod("Fireball");
  EXPECT_EQ(Skill("Fireball").mods.size(), 8);
}

TEST_F(Skills, MovingSwapsAndTheDefenceSlotIsFixed) {
  Post(anna, "skill", {{"id", Skill("Fireball").id}, {"slotEquipped", 2}, {"switchWithSlot", 3}});
  EXPECT_EQ(Skill("Fireball").slotEquipped, 2);
  // Surge takes the slot that Fireball left, whatever switchWithSlot says.
  EXPECT_EQ(Skill("Surge").slotEquipped, 1);
  ExpectRefused(anna, "skill", {{"id", Skill("Surge").id}, {"slotEquipped", 0}});
  ExpectRefused(anna, "skill", {{"id", Skill("Teleport").id}, {"slotEquipped", 5}});
  ExpectRefused(boris, "skill", {{"id", Skill("Surge").id}, {"slotEquipped", 5}});
  // The same request toggles: the first pass moves Surge to 5, the second back to 1.
  for (const int slot : {5, 1}) {
    Post(anna, "change_autocast", {{"id", Skill("Surge").id}, {"draft_id", -1}});
    EXPECT_EQ(Skill("Surge").slotEquipped, slot);
  }
}

TEST_F(Skills, ReshapingKeepsMasteryAndSlotAndRefundsHalfTheMods) {
  seed::Skill(db, anna.id, "Meteor", 4);
  Post(anna, "skill", {{"id", Skill("Meteor").id}, {"slotEquipped", 11}});
  seed::Gold(db, anna.id, 2100);
  BuyMod("Meteor");
  BuyMod("Meteor");
  ExpectRefused(anna, "skill_reshape", {{"skill_id", Skill("Fireball").id}});
  EXPECT_EQ(Post(anna, "skill_reshape", {{"skill_id", Skill("Meteor").id}}).body, "550");
  const NewSkillChoice offer = Offer();
  EXPECT_TRUE(offer.reshaped);
  Choose(offer);
  const SkillData learned = Skill(offer.choice1);
  EXPECT_EQ(std::pair(learned.mastery, learned.slotEquipped), std::pair(4, 11));
}

TEST_F(Skills, ResetsGiveEveryChoiceBackAndAreNotWasted) {
  EXPECT_EQ(Use("mastery_reroll", "Mastery Reset Scroll").body, "No skills to reset.");
  EXPECT_EQ(Refresh(anna).inventoryItems.size(), 1);
  seed::Skill(db, anna.id, "Fireball", 3);
  seed::Skill(db, anna.id, "Meteor", 2);
  EXPECT_FALSE(Use("skill_reset", "Mastery Reset Scroll").Ok());
  EXPECT_EQ(Use("mastery_reroll", "Mastery Reset Scroll").body, "Success");
  // Fireball gives back 3 - 1 = 2 choices and Meteor 2 - 1 = 1.
  EXPECT_EQ(Offers(anna), 3);
  EXPECT_EQ(Skill("Meteor").mastery, 1);
  EXPECT_EQ(Use("skill_reset", "Skill Reset Potion").body, "Success");
  // Forgetting Meteor itself adds the fourth choice.
  EXPECT_EQ(Offers(anna), 4);
  EXPECT_EQ(Refresh(anna).equippedSkills.size(), 5);
  // Four items were given; the two that achieved nothing remain.
  EXPECT_EQ(Refresh(anna).inventoryItems.size(), 2);
}

TEST_F(Skills, AnotherBuildGetsEverythingEarnedBeforeAndAfter) {
  seed::Skill(db, anna.id, "Meteor", 3);
  seed::Offer(db, anna.id);
  seed::Gold(db, anna.id, 21'000);
  ExpectRefused(anna, "build_choose", {{"build", 2}});
  Post(anna, "build_create");
  Post(anna, "item_buy", {{"itemName", "Mastery"}, {"currency", "gold"}});
  EXPECT_EQ(Gold(anna), 0);
  EXPECT_EQ(Offers(anna), 2);
  Post(anna, "build_choose", {{"build", 2}});
  // The two open offers, plus three for Meteor's mastery of 3 in the first build.
  EXPECT_EQ(Offers(anna), 5);
  EXPECT_EQ(Skill("Meteor").id, 0);
}

}  // namespace
}  // namespace tharn::server
