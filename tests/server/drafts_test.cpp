/*
 * Plays the draft mode through its endpoints: draft_new opens an offer of cards, each choice
 * answers with the next offer, and a finished draft is then played tier by tier as a game whose
 * rewards carry the offer after it. The fixture holds the picking loop that the tests share. Only
 * Anna is seeded as a veteran; Boris is refused a draft of his own, yet can join hers as her named
 * partner.
 */
#include "playing.h"

namespace tharn::server {
namespace {

class Drafts : public Playing {
 protected:
  Drafts() { seed::Veteran(db, anna.id); }

  DraftChoices Begin(const Hero& hero, Fields fields = {}) {
    return Parsed<DraftChoices>(Post(hero, "draft_new", std::move(fields)));
  }

  static Fields Card(const DraftChoice& card) {
    return {{"item_id", card.id}, {"draft_id", card.draft_id}, {"choice_id", card.choice_id}};
  }

  // Takes the last card of every offer, where the rare ones are.
  UserData PickAll(const Hero& hero, DraftChoices offer) {
    // The last answer is parsed twice: as an offer it has no choices, which ends the loop, and as
    // user data it is the drafted character. The offer passed in must not be empty, as at(2)
    // throws with fewer than three cards.
    Response answer;
    do {
      answer = Post(hero, "draft_make_a_choice", Card(offer.choices.at(2)));
      offer = Parsed<DraftChoices>(answer);
    } while (!offer.choices.empty());
    UserData drafted = Parsed<UserData>(answer);
    drafted.UpdateFields(false);
    return drafted;
  }
};

TEST_F(Drafts, AWholeDraftCarriesHealthHealsOnceAndPaysAtTheEnd) {
  EXPECT_EQ(Post(anna, "draft_load").body, "");
  DraftChoices offer = Begin(anna);
  EXPECT_EQ(Post(anna, "draft_load").body, ToJson(offer));
  UserRewards rewards;
  for (int tier = 0; tier < 10; ++tier) {
    const UserData drafted = PickAll(anna, offer);
    ASSERT_EQ(drafted.draft_tier, tier);
    ASSERT_EQ(drafted.draftTharns.size(), 10);
    EXPECT_EQ(drafted.password, anna.digest);
    EXPECT_GE(drafted.equippedSkills.size(), 5);
    // Each game reports 40 health left, so a draft is below its full health except at tier 0 and
    // after the one heal at tier 5.
    EXPECT_EQ(drafted.health == drafted.maxHealth + drafted.maxHealthBonus, tier == 0 || tier == 5)
        << tier;
    rewards = Play(anna, "draft", {}, {Of(anna, "health_left", 40)});
    offer = rewards.draftChoices;
  }
  EXPECT_TRUE(offer.choices.empty());
  EXPECT_EQ(rewards.loots.size(), 5);
  EXPECT_EQ(Post(anna, "draft_load").body, "");
  const UserData user = Refresh(anna);
  EXPECT_GT(rewards.mf, 0);
  EXPECT_EQ(user.highest_draft_score, rewards.mf);
  EXPECT_EQ(user.draft_id, -1);
  EXPECT_EQ(user.equippedSkills.size(), 5);
  EXPECT_EQ(Offers(anna), 1);
}

TEST_F(Drafts, CardsRerollsAndHealthCannotBeMadeUp) {
  ExpectRefused(boris, "draft_new", {});
  const DraftChoices first = Begin(anna);
  const Fields id = {{"draft_id", first.draft_id}};
  ExpectRefused(boris, "draft_make_a_choice", Card(first.choices[0]));
  ExpectRefused(boris, "draft_load", id);
  // Uses up the rerolls, so that one more is refused and the first offer's cards are no longer
  // valid picks.
  DraftChoices offer = first;
  while (offer.rerolls > 0) offer = Parsed<DraftChoices>(Post(anna, "draft_reroll_choices", id));
  ExpectRefused(anna, "draft_reroll_choices", id);
  ExpectRefused(anna, "draft_make_a_choice", Card(first.choices[0]));

  const UserData drafted = PickAll(anna, offer);
  ExpectRefused(anna, "skill", {id[0], {"id", drafted.equippedSkills[1].id}, {"slotEquipped", 5}});
  // The order matters, as each backup meets the health left by the one before: 50 lowers it to 50,
  // 9999 cannot raise it again, and -3 stops at 1.
  for (const auto& [backup, kept] : {std::pair(50, 50), std::pair(9999, 50), std::pair(-3, 1)}) {
    const Fields fields = {{"backup_health_draft_id", first.draft_id}, {"backup_health", backup}};
    EXPECT_EQ(Parsed<UserData>(Post(anna, "draft_load", fields)).health, kept);
  }
}

TEST_F(Drafts, PartnersShareAPathAndADefeat) {
  const DraftChoices annas = Begin(anna, {{"other_player", boris.id}});
  const Fields join = {{"other_player", anna.id}, {"other_player_draft_id", annas.draft_id}};
  ExpectRefused(NewAccount("Clara"), "draft_new", join);
  const UserData guest = PickAll(boris, Begin(boris, join));
  const UserData host = PickAll(anna, annas);
  EXPECT_EQ(host.other_player_draft_id, guest.draft_id);
  for (int tier = 0; tier < 10; ++tier)
    EXPECT_EQ(host.draftPaths[tier].guardians, guest.draftPaths[tier].guardians);

  const auto seen = Parsed<UserData>(
      Post(anna, "inspect_player", {{"target_id", boris.id}, {"is_draft", host.draft_id}}));
  EXPECT_EQ(seen.draft_id, guest.draft_id);
  EXPECT_EQ(seen.password, "");

  EnterRoom(anna, kRoom);
  EnterRoom(boris, kRoom);
  // Anna alone reports the defeat, naming both, and it ends the draft of Boris too.
  Play(anna, "draft", {{"players", Ids(anna, boris)}},
       {{"success", 0}, {"player_ids", Ids(anna, boris)}});
  EXPECT_EQ(Post(boris, "draft_load").body, "");
}

}  // namespace
}  // namespace tharn::server
