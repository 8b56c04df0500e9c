// One value of an option. The checked one cannot be clicked again.
#pragma once

#include <string>

#include "engine/scene/component.h"

namespace tharn {

class Image;
class Label;
struct Sprite;

class Acheckbox : public Component {
 public:
  Ref<Label> title;  // starts with a key of `optionsLabels`
  Ref<Collider> myCollider;
  Ref<Image> icon;
  const Sprite* spriteOn = nullptr;
  const Sprite* spriteOff = nullptr;
  std::string originalTitle;

  void Translate();
  void Enable() { SetChecked(true); }
  void Disable() { SetChecked(false); }
  bool IsChecked() const;

  void OnCreate() override;
  void OnFirstFrame() override { Translate(); }

 private:
  void SetChecked(bool checked);
  void FindParts();
};

}  // namespace tharn
