/*
 * Leads through the making of a character by showing one step object at a time and keeping each
 * answer in a chosen field. A skin leads on to difficulty and hardcore only if OffersDifficulties
 * says so, and otherwise straight to the name. The server checks the name; if it is available and
 * the account has a skin token, CreateChara sends all the answers and switches to the new
 * character.
 */
#include "game/menu/new_chara.h"

#include "base/lists.h"
#include "base/log.h"
#include "base/strings.h"
#include "engine/text/label.h"
#include "engine/ui/controls.h"
#include "game/assets/main_text.h"
#include "game/data/cst.h"
#include "game/data/cst_looks.h"
#include "game/data/tools.h"
#include "game/localisation/texts.h"
#include "game/menu/chara_selector.h"
#include "game/online/login_manager.h"
#include "game/online/text_input.h"
#include "game/online/web_api.h"
#include "game/settings.h"
#include "game/sheet/session.h"

namespace tharn {
namespace {

// Percentages for each difficulty above the first.
constexpr int kStrongerEnemies = 30;
constexpr int kMorePower = 10;
// Not a difficulty that can be played: it goes through Output only to colour the hardcore title,
// with MASTERY_COLOR[9].
constexpr int kHardcoreColorStep = 8;
// Compared with the server's answer character by character, so it must match that text exactly.
constexpr std::string_view kNameTaken = "Username already exists.";

bool OffersDifficulties() {
  return Tools::VersionCompare(Use<GameSettings>().version, "2.0.0") < 0;
}

// The bonuses count from the first difficulty: 3 is two steps up, which gives 60 and 20 percent.
OptionSelector::Content HarderGame(int difficulty) {
  const int steps = difficulty - 1;
  return {difficulty,
          Fill(Texts::Instance().difficulty2, steps * kStrongerEnemies, steps * kMorePower)};
}

// Called only when no character id came back, so any answer that arrives here is an error text.
const char* FailureOf(const Answer& answer) {
  if (!answer) return "User not created. Error 810";
  return answer.text == kNameTaken ? "User not created because username already exists."
                                   : "Character not created, Error 412.";
}

}  // namespace

void OptionSelector::Output(const Content& content) {
  difficulty = content.difficulty;
  title->text = content.title.empty() ? Fill("{0} {1}", Texts::Instance().difficulty, difficulty)
                                      : content.title;
  title->gradient = Tools::CreateVertexGradient(Cst::MASTERY_COLOR[difficulty + 1]);
  description->text = content.description;
  locked->text = content.lockedText;
  button->interactable = !content.isLocked;
}

// OnShow fills the tiles by position from this list, so skinTiles needs at least as many entries
// as are returned here.
std::vector<std::string> NewChara::OfferedSkins() {
  std::vector<std::string> skins(Cst::CHARACTERS.begin(), Cst::CHARACTERS.end());
  std::erase(skins, "Talos");
  return skins;
}

void NewChara::OnShow() {
  Log::Info("Outputting create hero screen");
  if (OffersDifficulties()) OutputDifficulties();
  ShowStep(ChooseSkin);
  const std::vector<std::string> skins = OfferedSkins();
  for (int i = 0; i < Count(skins); ++i) skinTiles[i]->Output(skins[i], false);
}

// Null equals none of the steps and so hides them all. Each of the five is called in turn, so all
// of them must be set.
void NewChara::ShowStep(Ref<Object> step) {
  for (const Ref<Object>& one :
       {ChooseSkin, ChooseDifficulty, ChooseHardcore, ChooseName, EnterEmail}) {
    one->SetActive(one == step);
  }
}

// The first difficulty and the two highest that are open; with none open, the second is locked.
void NewChara::OutputDifficulties() {
  const Texts& texts = Texts::Instance();
  const std::shared_ptr<UserData> user = SessionUser();
  const int highest = user->available_difficulty;
  // With 4 as the highest open difficulty, the cards show 1, 3 and 4. With 2 they show 1 and 2,
  // and the middle card is hidden because it would repeat the first. Without a choice, the middle
  // card shows 2 as locked and the third is hidden.
  const bool hasChoice = highest >= 2 && user->has_unlocked_modes;

  difficulty1->Output({1, texts.difficulty1});
  OptionSelector::Content second = HarderGame(hasChoice ? highest - 1 : 2);
  second.isLocked = !hasChoice;
  if (highest <= 1) second.lockedText = texts.hardcoreLocked;
  difficulty2->Output(second);
  difficulty2->SetActive(!hasChoice || highest > 2);
  difficulty3->Output(HarderGame(highest));
  difficulty3->SetActive(hasChoice);

  softcore->Output({.title = texts.standard});
  hardcore->Output(
      {.difficulty = kHardcoreColorStep,
       .description = Fill(texts.hardcoreDescription, Cst::HEALTH_UPGRADE_FOR_HARDCORE),
       .isLocked = !user->has_finished_act1 || !user->has_unlocked_modes,
       .lockedText = user->has_finished_act1 ? "" : texts.hardcoreLocked,
       .title = texts.hardcore});
}

void NewChara::ChooseThisSkin(std::string skin) {
  chosenSkin = std::move(skin);
  Log::Info("Choosing skin {}", chosenSkin);
  // On the short way to the name, chosenDifficulty and chosenHardcore are not asked for and go to
  // the server as they stand, 1 and 0 unless set before.
  ShowStep(OffersDifficulties() ? ChooseDifficulty : ChooseName);
}

void NewChara::ChooseThisTier(int tier) {
  chosenDifficulty = tier;
  Log::Info("Choosing tier {}", tier);
  ShowStep(ChooseHardcore);
}

void NewChara::ChooseThisHardcore(int isHardcore) {
  chosenHardcore = isHardcore;
  Log::Info("Choosing hardcore {}", isHardcore);
  ShowStep(ChooseName);
}

// The length is checked here first, so that the server is only asked about names that have at
// least USERNAME_MIN_CHAR characters.
void NewChara::ValidateNickname() {
  const Texts& texts = Texts::Instance();
  if (nickname->Length() == 0) return nickname->Reject(texts.notEmpty);
  if (nickname->Length() < Cst::USERNAME_MIN_CHAR) {
    return nickname->Reject(Fill(texts.minChar, Cst::USERNAME_MIN_CHAR));
  }
  // A second press replaces the check that is still waiting, so that two answers cannot both go on
  // to create a character.
  nameCheck_.Stop();
  nameCheck_ = StartRoutine(CheckName(nickname->Text()));
}

Routine NewChara::CheckName(std::string name) {
  Log::Info("Checking username {}", name);
  nickname->errorLine->text.clear();
  const Answer answer = co_await WebApi::PostForm("login_check_username", {{"username", name}});
  // Without an answer the name step stays open, and the player can try again.
  if (!answer) co_return;
  Log::Info("{}", answer.text);
  if (answer.text != "Available.") {
    Log::Info("Username not available");
    co_return nickname->Reject(Texts::Instance().nameUnavailable);
  }

  Log::Info("Username available");
  // Keeps the name that was checked, not the field's present text, which may have been edited
  // during the wait.
  chosenName = name;
  ShowStep(nullptr);
  if (SessionUser()->skin_tokens > 0) {
    StartOnSession(CreateChara(this));
  } else {
    MainText::Show(Texts::Instance().needToken);
    SetActive(false);
  }
}

// An empty field does nothing and shows no error; SkipEmail is the way on without an address.
void NewChara::ValidateEmail() {
  const std::string address = email->Text();
  if (address.empty()) return;
  if (!IsPlausibleEmail(address)) return email->Reject(Texts::Instance().invalidEmail);
  chosenEmail = address;
  ShowStep(nullptr);
}

Routine NewChara::CreateChara(Ref<NewChara> screen) {
  const std::shared_ptr<UserData> user = SessionUser();
  Log::Info("Creating user {} {} {}", screen->chosenName, screen->chosenEmail, screen->chosenSkin);
  const Answer answer =
      co_await WebApi::PostForm("login_create_chara", {{"username", screen->chosenName},
                                                       {"email", screen->chosenEmail},
                                                       {"skin", screen->chosenSkin},
                                                       {"difficulty", screen->chosenDifficulty},
                                                       {"hardcore", screen->chosenHardcore},
                                                       {"mainUserId", user->main_id},
                                                       {"password", user->password}});
  // The screen may be gone once the answer is there. What it holds is therefore read before the
  // wait, and the reference is tested after it.
  if (screen) screen->SetActive(false);
  // Success is an answer that parses as a number, which is the new character's id. Any other text
  // is treated as a failure.
  const std::optional<int> id = answer ? ParseInt(answer.text) : std::nullopt;
  if (!id) {
    if (answer) {
      // The name can be taken between CheckName and this request, so that answer is expected and
      // gets only the warning.
      if (answer.text != kNameTaken) Log::Error("Error parsing user id");
      Log::Warning("User not created : {}", WebApi::WithoutPassword(answer.text));
    }
    co_return MainText::Show(FailureOf(answer));
  }
  PlayInterfaceSound("loot");
  co_await LoginManager::Instance()->SwitchChara(*id);
}

}  // namespace tharn
