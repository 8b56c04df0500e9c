// Beside the sheet at the end, the two things that the shop does not sell: another build, and an
// upgrade for every build. Each is offered only where it would change something and is within
// reach, so that it stays news rather than furniture.
#include <algorithm>

#include "game/battle_ui/end_stage_screen.h"
#include "game/data/cst.h"
#include "game/data/prices.h"
#include "game/data/user_data.h"
#include "game/sheet/item_in_shop.h"
#include "game/sheet/session.h"

namespace tharn {

bool OffersAlternateBuild(const UserData& user) {
  // Only the Tharn progression has builds to switch between on the sheet. The offer comes once
  // half of the price is saved up, so that the player sees what the gold is for.
  return user.is_old_system && user.number_of_builds < Cst::MAX_BUILDS &&
         2 * user.gold >= Prices::AlternateBuild(user.number_of_builds);
}

bool OffersMastery(const UserData& user) {
  const auto canGrow = [](const SkillData& skill) {
    return !skill.skillName.empty() && skill.mastery < Cst::MAX_MASTERY;
  };
  // Waiting choices are among the skills, without a name.
  const bool hasRoom = std::ranges::any_of(user.equippedSkills, canGrow) ||
                       std::ranges::any_of(user.inventorySkills, canGrow);
  const bool isUnlocked = !user.is_old_system || user.tharn >= Cst::MINIMUM_THARN_FOR_BUY_MASTERY;
  return hasRoom && isUnlocked && user.gold >= Prices::Mastery(user.masteries_bought);
}

void EndStageScreen::OutputOffers() {
  const UserData& user = *SessionUser();
  showAlternateBuild->SetActive(OffersAlternateBuild(user));
  showIncentiveMastery->SetActive(OffersMastery(user));
  PriceOffers();
}

void EndStageScreen::PriceOffers() {
  const UserData& user = *SessionUser();
  pricedForGold_ = user.gold;
  for (const Ref<ItemInShop>& offer : {showAlternateBuild, showIncentiveMastery}) {
    if (offer->IsActive()) offer->Output(user);
  }
}

// A sale from the sheet can make an offer affordable, and a purchase another one too dear.
void EndStageScreen::OnLateFrame() {
  if (pricedForGold_ >= 0 && SessionUser()->gold != pricedForGold_) PriceOffers();
}

}  // namespace tharn
