// The cards of a draft's offer.
#pragma once

#include <array>

#include "engine/scene/component.h"
#include "engine/scene/template.h"
#include "game/data/draft_records.h"

namespace tharn {

class Image;
class Label;

// How exciting a bonus is, from 0 to 3.
int DraftEffectLevel(const DraftChoice& choice);

// Shows any choice but a skill, which has the ordinary skill card.
class ShowDraftChoice : public Component {
 public:
  Ref<Label> title, description, mainText;
  Ref<Image> icon, background;
  Ref<Object> lootAnimSpot;
  std::array<Template, 3> effects;  // of levels 1 to 3

  void Output(const DraftChoice& choice);
};

// Picks its card's choice when pressed.
class DraftChoiceSelector : public Component {
 public:
  DraftChoice choice;

  void OnShow() override;
  void OnLateFrame() override;
  void OnPointerPress() override;

 private:
  float age_ = 0;
};

}  // namespace tharn
