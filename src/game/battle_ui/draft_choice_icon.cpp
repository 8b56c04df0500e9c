/*
 * Fills an icon from a picture, a level and an equipped state, and finds the picture that belongs
 * to a drafted bonus.
 */
#include "game/battle_ui/draft_choice_icon.h"

#include "base/strings.h"
#include "engine/render/image.h"
#include "engine/text/label.h"
#include "game/assets/skin_loader.h"
#include "game/data/item.h"
#include "game/data/tools.h"

namespace tharn {

void DraftChoiceIcon::Output(const Sprite* sprite, int shownLevel, int layerIndex,
                             std::string_view color, bool isEquipped) {
  icon->sprite = sprite;
  icon->color = isEquipped ? kWhite : kGrey;
  icon->order = level->order = layerIndex;
  // The level also needs a colour to be written; 3 then appears as III inside a colour tag.
  if (shownLevel > 1 && !color.empty()) {
    level->text = Fill("<color={0}>{1}</color>", color, Tools::Roman(shownLevel));
  }
}

// The two type bonuses keep their element in separate fields and pass the ability as the picture's
// type. For other bonuses the ability itself names the picture.
const Sprite* DraftChoiceIcon::PictureOf(const Item& bonus) {
  const SkinLoader& pictures = SkinLoader::Instance();
  if (bonus.ability == "typeMasteryBonus") {
    return pictures.DraftPicture(bonus.skill_mastery_type, bonus.ability);
  }
  if (bonus.ability == "typeInstanceBonus") {
    return pictures.DraftPicture(bonus.skill_instance_type, bonus.ability);
  }
  return pictures.DraftPicture(bonus.ability, "");
}

}  // namespace tharn
