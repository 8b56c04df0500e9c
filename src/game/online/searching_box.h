// Tells that a search for players is running, and lets the player call it off. Each scene has one.
#pragma once

#include "engine/scene/component.h"

namespace tharn {

class Label;
class OnClick;

class SearchingBox : public Component {
 public:
  Ref<Label> description;
  Ref<OnClick> cancelButton;

  void OnShow() override;
};

}  // namespace tharn
