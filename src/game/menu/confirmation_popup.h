// The game's one modal question: a text, perhaps a picture, and a button for each answer. The menu
// and the battle share it.
//
//   const Ref<ConfirmationPopup> popup = ConfirmationPopup::Instance();
//   popup->variation = ToText(id);
//   popup->Output(question, icon, {{texts.confirm, [popup] { popup->BuyItemConfirmed(); }}}, 0,
//   price);
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/singleton.h"

namespace tharn {

class Image;
class Label;
class Page;
class PushButton;
struct Sprite;

class ConfirmationPopup : public Singleton<ConfirmationPopup> {
 public:
  struct Choice {
    std::string label;
    std::function<void()> action;  // empty: just closes, which needs no gold
  };
  using Choices = std::vector<Choice>;

  Ref<Object> popup;  // covers the screen, and is shown while the question is open
  Ref<Label> description;
  Ref<Image> image;
  Ref<Object> border;  // around the picture
  Ref<Object> buttonListZone;
  Template buttonPrefab;
  Ref<PushButton> close;
  Ref<Page> showPlayerPage;  // empty outside the menu

  // What the question is about. Whoever asks writes these, and the confirmed actions read them.
  std::string variation, variation2, variation3, variation4;

  // Without `actions` there is one button, which closes. After `time` game seconds, if above 0, the
  // popup closes by itself. A player with less than `minimumGold` cannot press the actions.
  void Output(std::string descr, const Sprite* img = nullptr,
              std::optional<Choices> actions = std::nullopt, float time = 0, int minimumGold = -1);
  // Lets the choices be written as a braced list.
  void Output(std::string descr, const Sprite* img, std::initializer_list<Choice> actions,
              float time = 0, int minimumGold = -1) {
    Output(std::move(descr), img, Choices(actions), time, minimumGold);
  }
  void Close();
  bool IsOpen() const { return popup->IsActive(); }

  void OnCreate() override;

  // The confirmed actions

  void BuyItemConfirmed();
  void BuyItemMarketConfirmed();
  void BuySkinConfirmed();
  void ResetMasteryConfirmed();
  void ResetSkillsConfirmed();
  void ReshapeSkillConfirmed();
  void DeleteCharaConfirmed();
  void IncreaseDifficultyConfirmed();
  void RefuseGameType();
  void RefuseGroup();

 private:
  void AddButton(const Choice& choice, bool affordable);
};

}  // namespace tharn
