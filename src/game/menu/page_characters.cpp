/*
 * Draws the account's characters as tiles and lets the player switch between them. ResetOutput
 * rebuilds the tiles from the session's user, with a blank record for the tile that creates. Each
 * tile keeps a copy of its record, and its texts, buttons and reaction to a press follow from
 * that. Selection is read from the session's user each time it is needed, so lighting after the
 * pointer leaves reflects the user as it is then.
 */
#include "game/menu/page_characters.h"

#include "base/lists.h"
#include "base/log.h"
#include "base/strings.h"
#include "engine/render/image.h"
#include "engine/text/label.h"
#include "game/assets/skin_loader.h"
#include "game/data/cst_looks.h"
#include "game/data/tools.h"
#include "game/localisation/texts.h"
#include "game/menu/new_chara.h"
#include "game/menu/on_click.h"
#include "game/online/login_manager.h"
#include "game/online/room_controller.h"
#include "game/sheet/item_wording.h"
#include "game/sheet/session.h"

namespace tharn {
namespace {

constexpr Color kUnlitBackground{0.75f, 0.5613208f, 0.9029357f};
constexpr Color kDeadSkin{0.25f, 0.25f, 0.25f};
constexpr Color kUnlitSkin{0.89f, 0.89f, 0.89f};

// The longer text is for accounts that have both finished the first act and unlocked the modes.
// Its difficulty is at least 2: an available difficulty of 0 gives 2 with colour 3, and 5 gives 5
// with colour 6.
std::string WhatANewCharacterGets(const UserData& user, const Texts& texts) {
  if (user.is_old_system) return Colored("<b>2.0.0 " + texts.beta + "</b>", "orange");
  if (!user.has_finished_act1 || !user.has_unlocked_modes) return texts.newCharaDetails;
  const int difficulty = std::max(2, user.available_difficulty);
  return texts.newCharaDetails +
         Fill(texts.newCharaDetails2, Cst::MASTERY_COLOR[difficulty + 1], difficulty);
}

// By the character's own progression, since one account has characters of both kinds.
std::string ProgressOf(const CharaData& character, const Texts& texts) {
  std::string progress;
  if (!character.is_old_system) {
    progress = Fill("<b><color=purple>{0} {1}</color></b>", texts.level, character.level);
  } else if (character.tharn < Cst::LAST_THARN) {
    // The stored tharn counts from 0, so 0 is shown as 1. From LAST_THARN on, the second act is
    // shown instead.
    progress = Fill("{0} <b>{1}</b>", texts.tharn, character.tharn + 1);
  } else {
    progress = Fill("<b><color=green>{0} 2</color></b>", texts.act);
  }
  // Newer characters show the heat after the last completed one: heat_completed 0 gives difficulty
  // 1, drawn in colour 2. MASTERY_COLOR therefore needs an entry one past the highest difficulty.
  const int difficulty =
      character.is_old_system ? character.difficulty : character.heat_completed + 1;
  progress += "\n\n" + Colored(Fill("{0} {1}", texts.difficulty, difficulty),
                               Cst::MASTERY_COLOR[difficulty + 1]);
  if (character.hardcore == 1) progress += "\n" + Colored(texts.hardcore, "red");
  return progress;
}

}  // namespace

void Page_Characters::ResetOutput() {
  Log::Info("Output Characters page");
  // A copy, so that the blank record added below does not end up among the account's characters.
  std::vector<CharaData> characters = SessionUser()->characters;
  // Seven characters give eight tiles, the last of which creates. Eight characters fill the page
  // and leave no such tile.
  if (Count(characters) < kMaxCharacters) characters.emplace_back();
  charaListGO->DestroyChildren();
  for (const CharaData& character : characters) {
    Instantiate<CharaPrefab>(charaPrefab, {charaListGO}).Output(character);
  }
}

void CharaPrefab::OnCreate() { Log::Info("CharaPrefab Start"); }

void CharaPrefab::Output(const CharaData& record) {
  // Stored first, because Creates, IsDead and IsSelected all go by this copy.
  character = record;
  const Texts& texts = Texts::Instance();
  const std::shared_ptr<UserData> user = SessionUser();
  if (Creates()) {
    Log::Info("Outputting new chara button");
    newText->text = texts.New;
    newDetailsText->text = WhatANewCharacterGets(*user, texts);
  } else {
    OutputCharacter(*user);
  }
  newMark->SetActive(Creates());
  // Runs after both branches, since what they wrote decides which labels show. Empty ones are
  // hidden.
  for (const Ref<Label>& label : {nameText, charaDetails, newText, newDetailsText}) {
    label->SetActive(!label->text.empty());
  }
  LightUp(IsSelected());
}

void CharaPrefab::OutputCharacter(const UserData& user) {
  const Texts& texts = Texts::Instance();
  Log::Info("Outputting character {}", character.username);
  skin->sprite = SkinLoader::Instance().SheetPicture(character.skin);
  nameText->text = "<b>" + Literal(character.username) + "</b>";
  nameText->gradient = Tools::CreateVertexGradient("yellow");
  charaDetails->text = ProgressOf(character, texts);
  if (IsDead()) {
    newText->text = Colored("<b>" + texts.dead + "</b>", "red");
    newDetailsText->text = Colored("<b>" + texts.deadDetails + "</b>", "red");
  }

  // Only an old-system character that is neither the main one nor the last can be deleted. With
  // ids 4 and 9 and main_id 4, just 9 gets the button.
  deleteButton->SetActive(character.is_old_system && character.id != user.main_id &&
                          user.characters.size() > 1);
  increaseDifficulty->SetActive(character.is_old_system && character.tharn >= Cst::LAST_THARN &&
                                !IsDead());
  // Both buttons get the character's id, skin and name, even when hidden, so their actions can
  // tell which tile was meant.
  for (const Ref<OnClick>& button : {deleteButton, increaseDifficulty}) {
    button->variation = ToText(character.id);
    button->variation2 = character.skin;
    button->variation3 = character.username;
  }
}

// A sole character counts as selected whatever selected_chara_id says.
bool CharaPrefab::IsSelected() const {
  const std::shared_ptr<UserData> user = SessionUser();
  return !Creates() && (character.id == user->selected_chara_id || user->characters.size() == 1);
}

void CharaPrefab::LightUp(bool lit) {
  border->SetActive(lit);
  bg->color = lit ? kWhite : kUnlitBackground;
  // Death outranks light: a dead character's skin stays dark under the pointer, though its border
  // and background still light up.
  skin->color = IsDead() ? kDeadSkin : lit ? kWhite : kUnlitSkin;
}

void CharaPrefab::OnPointerPress() {
  // Comes before the tests, so any press ends the search, even on a dead or selected character,
  // where nothing else happens.
  CancelLadderSearch("clicked chara");
  LoginManager& session = *LoginManager::Instance();
  if (Creates()) return session.pages->newChara->SetActive(true);
  if (!IsDead() && !IsSelected()) StartOnSession(session.SwitchChara(character.id));
}

}  // namespace tharn
