// The window in which a draft character is built: what its cards say, what each pick adds to the
// row of picks, and when a card can be taken.
#include "base/strings.h"
#include "engine/physics/collider.h"
#include "engine/render/image.h"
#include "engine/text/label.h"
#include "game/assets/skin_loader.h"
#include "game/battle_ui/draft_card.h"
#include "game/battle_ui/draft_choice_icon.h"
#include "game/battle_ui/show_draft_choices.h"
#include "game/data/tools.h"
#include "game/data/tools_gradients.h"
#include "game/localisation/texts.h"
#include "game/menu/on_click.h"
#include "game/online/login_manager.h"
#include "game/skills/skill.h"
#include "journeys/stage_journey.h"
#include "server/storage/database.h"
#include "support/game/results_walk.h"

namespace tharn {
namespace {

class DraftWindow : public StageJourney {
 protected:
  // Begins a draft from the play page and waits for its first cards.
  ShowDraftChoices& BeginDraft(Gamer& gamer) {
    TapMode(gamer, "draft");
    gamer.WaitToTap("Start mode").Tap("Start mode");
    ShowDraftChoices& window = *gamer.Find<ShowDraftChoices>(Search::All);
    gamer.WaitUntil([&] {
      return window.content->IsShown() && static_cast<bool>(gamer.Find<DraftChoiceSelector>());
    });
    return window;
  }

  // Puts these cards on offer in place of those dealt, and has the window load them as it does a
  // draft that waits for a pick. The draft is given picks enough that each pick brings new cards.
  void Offer(Gamer& gamer, std::vector<DraftChoice> cards) {
    const int draftId = gamer.Do([] { return GameModes::Instance()->draft_id; });
    server::Database& db = party.Storage();
    db.Run("UPDATE drafts SET picks_left = 8 WHERE id = ?", draftId);
    db.Run("DELETE FROM draft_cards WHERE draft_id = ? AND NOT chosen", draftId);
    const int offerId = db.One<int>("SELECT choice_id FROM drafts WHERE id = ?", draftId).value();
    for (const DraftChoice& card : cards) {
      db.Insert("draft_cards", card, {{"draft_id", draftId}, {"choice_id", offerId}});
    }
    gamer.Await(gamer.Session().LoadDraft(-1, false));
    gamer.WaitUntil([&] { return static_cast<bool>(Card(gamer, cards.front().name)); });
  }

  static Ref<DraftChoiceSelector> Card(Gamer& gamer, const std::string& name) {
    for (const Ref<DraftChoiceSelector>& card :
         gamer.Find<ShowDraftChoices>(Search::All)
             ->choices->FindAllInChildren<DraftChoiceSelector>()) {
      if (card->choice.name == name) return card;
    }
    return {};
  }

  // Takes the card, and waits for the cards that the server deals after it.
  static void Pick(Gamer& gamer, const std::string& name) {
    const Ref<DraftChoiceSelector> card = Card(gamer, name);
    gamer.WaitToTap(card).Tap(card);
    gamer.WaitUntil([&] { return !card && static_cast<bool>(gamer.Find<DraftChoiceSelector>()); });
  }

  static const std::vector<Object*>& Picks(const ShowDraftChoices& window) {
    return window.skillIconList->Children();
  }
};

TEST_F(DraftWindow, ACardShowsItsBonusWithTheLookOfItsRarity) {
  Gamer& ada = Champion("Ada");
  ShowDraftChoices& window = BeginDraft(ada);
  const Texts& texts = Texts::Instance();
  struct Case {
    const char* type;
    const char* name;
    int amount;
    std::string title, amountText, color;
    bool hasEffect;
  };
  const Case cases[] = {
      {"stats", "health", 20, texts.health, "+20", "purple", true},
      {"stats", "range", 20, texts.range, "+20%", "#04AEFF", true},
      {"stats", "moveSpeed", 18, texts.movespeed, "+18%", "#FF7100", true},
      {"ability", "Better Buffs", 0, texts.AbilityName("Better Buffs"), "", "#5AFB50", false},
      {"ability", "Better Buffs", 9, texts.AbilityName("Better Buffs"), "IX", "#FF7100", true},
      {"special", "extra_slot", 2, texts.extraSlot, "x2", "#FF7100", true},
      {"special", "ultimate", 1, "Unlock Ultimate Slot", "", "#FF7100", true},
      {"typeMasteryBonus", "ice", 3, Fill(texts.rareMastery, texts.ice), "", "#FF7100", true},
      // English puts the element first.
      {"typeInstanceBonus", "ice", 1, texts.ice + " " + texts.instances, "", "#FF7100", true},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(Fill("{0} {1} {2}", test.type, test.name, test.amount));
    ada.Do([&] {
      window.Output(
          {.choices = {{.id = 1, .amount = test.amount, .name = test.name, .type = test.type}}},
          false);
    });
    ada.Wait(0.1f);  // for the cards before to be gone
    const ShowDraftChoice& card = *window.choices->FindInChildren<ShowDraftChoice>();
    EXPECT_EQ(card.title->text, test.title);
    EXPECT_EQ(card.mainText->text, test.amountText);
    EXPECT_EQ(card.title->gradient, Tools::CreateVertexGradient(test.color));
    EXPECT_EQ(card.lootAnimSpot->Children().size(), test.hasEffect ? 1u : 0u);
  }
  EXPECT_EQ(window.choices->FindInChildren<ShowDraftChoice>()->description->text,
            Fill("<b>+1 {0} {1} {2}</b>", texts.instance, texts.to2, texts.ice));
}

// An offer replaces every card, and the reroll shows only while one is left.
TEST_F(DraftWindow, AnOfferReplacesTheEndAndShowsTheRerollOnlyWhileOneIsLeft) {
  Gamer& ada = Champion("Ada");
  ShowDraftChoices& window = BeginDraft(ada);
  ada.Do([&] { window.OutputEnd(3, "Well played", true); });
  for (const int rerolls : {0, 1}) {
    ada.Do([&] {
      window.Output({.choices = {{.id = 1, .amount = 5, .name = "power", .type = "stats"}},
                     .rerolls = rerolls},
                    false);
    });
    ada.Wait(0.1f);
    EXPECT_EQ(window.reroll->IsShown(), rerolls > 0);
    EXPECT_FALSE(window.endDraftAnim->IsShown());
    EXPECT_FALSE(window.newDraft->IsShown());
    EXPECT_EQ(window.endDraftDialog->text, "");
    EXPECT_EQ(window.choices->FindAllInChildren<DraftChoiceSelector>().size(), 1u);
  }
}

// The row of picks grows by what was taken, at its end; a stat has no icon there.
TEST_F(DraftWindow, APickAddsItsIconToTheEndOfTheRowAndAStatNone) {
  Gamer& ada = Champion("Ada");
  ShowDraftChoices& window = BeginDraft(ada);
  const DraftChoice power{.amount = 20, .name = "power", .type = "stats"};
  const DraftChoice buffs{.amount = 4, .name = "Better Buffs", .type = "ability"};

  Offer(ada, {power, buffs});
  size_t shown = Picks(window).size();
  Pick(ada, "power");
  EXPECT_EQ(Picks(window).size(), shown);

  Offer(ada, {buffs, power});
  shown = Picks(window).size();
  Pick(ada, "Better Buffs");
  ASSERT_EQ(Picks(window).size(), shown + 1);
  const Ref<DraftChoiceIcon> added = Picks(window).back()->Get<DraftChoiceIcon>();
  ASSERT_TRUE(added);
  EXPECT_EQ(added->icon->sprite,
            ada.Do([] { return SkinLoader::Instance().DraftPicture("Better Buffs", "ability"); }));
  EXPECT_THAT(added->level->text, testing::HasSubstr("IV"));

  // The cards after a pick on the first level are skills.
  const Ref<DraftChoiceSelector> skillCard = ada.Find<DraftChoiceSelector>();
  ASSERT_EQ(skillCard->choice.type, "skill");
  const std::string skill = skillCard->choice.name;
  Pick(ada, skill);
  ASSERT_EQ(Picks(window).size(), shown + 2);
  EXPECT_EQ(Picks(window).back()->name, skill);
  EXPECT_TRUE(Picks(window).back()->Get<Skill>());
  ExpectNoTrouble(ada);
}

// A tap meant for the screen before does not take a card, even when the same cards come back.
TEST_F(DraftWindow, ACardTakesNoTapInTheSecondAfterItAppears) {
  Gamer& ada = Champion("Ada");
  ShowDraftChoices& window = BeginDraft(ada);
  const auto picks = [&] { return ada.web.SentTo("draft_make_a_choice").size(); };
  const Ref<DraftChoiceSelector> card = ada.Find<DraftChoiceSelector>();
  ada.Wait(1.5f);
  ada.Do([&] {
    window.content->SetActive(false);
    window.content->SetActive(true);
  });
  ada.TapAt(card->Self().Position().XY()).Wait(0.2f);
  EXPECT_EQ(picks(), 0u);
  ada.Wait(1);
  ada.TapAt(card->Self().Position().XY());
  ada.WaitUntil([&] { return picks() == 1; });
}

}  // namespace
}  // namespace tharn
