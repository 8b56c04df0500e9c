// One mode's tile on the play page: whether the mode is open to the account, what opens it, and
// whether today's game is used up.
#pragma once

#include <string>

#include "engine/scene/component.h"

namespace tharn {

class Image;
class Label;
class OnClick;
class Page_Play;

class GameModeButton : public Component {
 public:
  Ref<Label> unlockedAt;
  Ref<Label> title;
  Ref<Label> done;
  std::string gameMode;  // as the unlock tables name it, or "AstrineTharns" for the main mode
  int index = 0;         // of its title in Texts::gameModesList
  Ref<OnClick> button;
  Ref<Image> bg;
  Ref<Image> image;
  Ref<Page_Play> page_play;

  void Output(int currentTharn);
  void Hide() { SetActive(false); }

  void OnFirstFrame() override;

 private:
  void ShowUnlocked(int currentTharn);
  void TintPictures(float brightness);
};

}  // namespace tharn
