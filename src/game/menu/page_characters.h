// The page of the account's characters.
#pragma once

#include "engine/scene/template.h"
#include "game/data/user_data.h"
#include "game/menu/pages.h"

namespace tharn {

class Page_Characters : public Page {
 public:
  static constexpr int kMaxCharacters = 8;

  Ref<Object> charaListGO;
  Template charaPrefab;

  // A tile for each character and, while there is room, one that makes another.
  void ResetOutput();

  void OnShow() override { ResetOutput(); }
};

// One tile. A press switches to its character.
class CharaPrefab : public Component {
 public:
  CharaData character;

  Ref<Image> skin, bg, border;
  Ref<Object> newMark;  // stands in for the skin on the tile that creates
  Ref<Label> nameText, charaDetails;
  Ref<Label> newText, newDetailsText;  // also tell of a death
  Ref<OnClick> deleteButton, increaseDifficulty;

  void Output(const CharaData& record);
  bool IsSelected() const;

  void OnCreate() override;
  void OnPointerEnter() override { LightUp(true); }
  void OnPointerExit() override { LightUp(IsSelected()); }
  void OnPointerPress() override;

 private:
  bool Creates() const { return character.id == -1; }
  bool IsDead() const { return character.hardcore == 1 && character.hardcore_death == 1; }
  void OutputCharacter(const UserData& user);
  void LightUp(bool lit);
};

}  // namespace tharn
