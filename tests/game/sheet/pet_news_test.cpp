/*
 * Feeds made-up pets to the upgrades popup and reads back its icons, dialog and button. The
 * fixture builds the popup once per test, and Output replaces what it shows, after which a world
 * step or a wait lets the change take effect. One test also sets the wording of the battle results
 * against that of the popup.
 */
#include <gmock/gmock.h>

#include "base/strings.h"
#include "engine/text/label.h"
#include "game/battle_ui/result_dialogs.h"
#include "game/data/pet_data.h"
#include "game/localisation/texts.h"
#include "game/sheet/item_icon.h"
#include "game/sheet/pet_upgrades_popup.h"
#include "scenes/kit/containers.h"
#include "scenes/sheet/sheet.h"
#include "support/world_test.h"

namespace tharn {
namespace {

using testing::AllOf;
using testing::HasSubstr;
using testing::Not;

class PetNews : public WorldTest {
 protected:
  PetNews() {
    world.Make([&](Object& root) { popup = BuildPetUpgradesPopup(kit::PageCanvas(root, "Page")); });
  }

  static PetData Pet(int id, int xp) {
    PetData pet;
    pet.id = id;
    pet.xp = xp;
    pet.type = "Cerberus";
    pet.tier = 2;
    return pet;
  }

  // Looks the icons up afresh on each call, so use it after Output and a world step instead of
  // keeping an earlier list.
  std::vector<Ref<ItemIcon>> Icons() { return popup->petShowdown->FindAllInChildren<ItemIcon>(); }

  Ref<PetUpgradesPopup> popup;
};

TEST_F(PetNews, APetThatLearntASkillIsLitBrightest) {
  PetData learnt = Pet(1, 650);
  // The pet both holds the skill and has it marked as new; the second pet below has the same xp
  // but neither.
  learnt.newSkill = learnt.skill4 = "Meteor";
  popup->Output({learnt});
  world.Step();
  ASSERT_EQ(Icons().size(), 1u);
  EXPECT_TRUE(Icons()[0]->itemAnim2->IsActive());
  EXPECT_FALSE(Icons()[0]->itemAnim1->IsActive());
  EXPECT_THAT(popup->dialog->text, HasSubstr(Texts::Instance().fromItsParents));

  // Of two, only the icons speak; the one that only grew gets the lesser light.
  popup->Output({Pet(2, 650), learnt});
  world.Step();
  ASSERT_EQ(Icons().size(), 2u);
  EXPECT_TRUE(Icons()[0]->itemAnim1->IsActive() && !Icons()[0]->itemAnim2->IsActive());
  EXPECT_TRUE(Icons()[1]->itemAnim2->IsActive());
  EXPECT_FALSE(popup->dialog->IsActive());
}

// The results keep the server's name of a newly learnt skill and tell only that; the popup tells
// each thing in the player's words.
TEST_F(PetNews, TheResultsNameANewSkillAsTheServerDoes) {
  Texts::Instance().ChangeLanguage("french");
  PetData pet = Pet(1, 650);
  pet.levelup = 1;
  pet.newSkill = "Fire Trap";
  pet.upgradedSkill = "Meteor";
  pet.upgradedSkillMastery = 2;
  const Texts& texts = Texts::Instance();
  // Qualified because the bare name, inside a test body, means the fixture class and not the
  // function.
  EXPECT_THAT(::tharn::PetNews(pet), AllOf(HasSubstr(Fill(texts.itLearned, "Fire Trap")),
                                           Not(HasSubstr(texts.skillTitle("Meteor")))));
  popup->Output({pet});
  EXPECT_THAT(popup->dialog->text,
              AllOf(HasSubstr(Fill(texts.itLearned, texts.skillTitle("Fire Trap"))),
                    HasSubstr(texts.skillTitle("Meteor") + " II")));
}

TEST_F(PetNews, AHatchingTellsTheTierOnlyOnceTheEggHasOpened) {
  // Compared with the pet that only grew, it is the xp, 250 against 650, that makes this one a
  // hatching.
  popup->Output({Pet(1, 250)});
  world.Step();
  EXPECT_FALSE(popup->buttonOk->IsActive());
  player.Wait(3.6f);
  EXPECT_TRUE(popup->buttonOk->IsActive());
  EXPECT_THAT(popup->dialog->text, HasSubstr("Cerberus"));
  EXPECT_FALSE(popup->hatchedEgg->IsActive());
}

}  // namespace
}  // namespace tharn
