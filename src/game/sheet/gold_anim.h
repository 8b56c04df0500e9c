// A gain of gold or experience that rises and fades. Each scene has one: `FindInScene<GoldAnim>()`.
#pragma once

#include <string>

#include "engine/scene/component.h"

namespace tharn {

class Label;

class GoldAnim : public Component {
 public:
  Ref<Label> text;  // on a child

  void Output(std::string reward);
  void Disable();

  void OnFrame() override;

 private:
  float age_ = 0;
};

}  // namespace tharn
