/*
 * Lets the player pick one of up to three offered skills, masteries or mods, with the server as
 * the keeper of the offer. Output clears the screen, fetches the offer, draws the cards and sets
 * up the reroll button; a pick or a reroll posts to the server and runs Output again if there is
 * more to show. Whether `thisModData` holds a value decides between mods and skills, and on the
 * skill path `newSkillChoice` is filled before any card is drawn. `httpRunning` keeps a second
 * pick or reroll out while one waits for its answer.
 */
#include "game/battle_ui/choose_skill.h"

#include <array>
#include <utility>

#include "base/lists.h"
#include "base/log.h"
#include "base/strings.h"
#include "engine/scene/world.h"
#include "engine/text/label.h"
#include "game/assets/sound_manager.h"
#include "game/data/prices.h"
#include "game/data/user_data.h"
#include "game/localisation/texts.h"
#include "game/menu/on_click.h"
#include "game/online/login_manager.h"
#include "game/online/web_api.h"
#include "game/sheet/item_tooltip.h"
#include "game/sheet/show_player.h"
#include "game/sheet/show_skill_details.h"
#include "game/skills/skill.h"
#include "game/stage/game_modes.h"

namespace tharn {
namespace {

// Newcomers are spared these buttons.
constexpr int kTharnsBeforePostponing = 20;
constexpr int kLevelForPostponing = 10;
constexpr int kTharnsBeforeRerolls = 27;

// Entry i belongs to card i + 1 in all four arrays, so DrawCards can loop over the numbered
// fields. More than three tooltips would run past their end.
constexpr std::array kSkillNames{&NewSkillChoice::choice1, &NewSkillChoice::choice2,
                                 &NewSkillChoice::choice3};
constexpr std::array kMasteries{&NewSkillChoice::mastery_skill_1, &NewSkillChoice::mastery_skill_2,
                                &NewSkillChoice::mastery_skill_3};
constexpr std::array kModNames{&ModData::choice1, &ModData::choice2, &ModData::choice3};
constexpr std::array kModAmounts{&ModData::amount1, &ModData::amount2, &ModData::amount3};

UserData& Account() { return *LoginManager::Instance()->user; }

}  // namespace

Routine ChooseSkill::Output(bool withAnim, std::optional<ModData> modData, bool isLevelup) {
  for (const Ref<Object>& part : {choices, chooseLater, testSkills, downgrade}) {
    part->SetActive(false);
  }
  reroll->SetActive(false);
  title->text = dialog->text = "";
  newSkillChoice.reset();
  thisModData = std::move(modData);
  if (!co_await FetchOffer()) co_return SetActive(false);
  // A logout may come while the offer is on its way.
  co_await WaitUntil([] { return LoginManager::Instance()->user != nullptr; });

  choices->SetActive(true);
  DrawCards(withAnim);

  const Texts& texts = Texts::Instance();
  // The first card's skill as drawn: for a mod, the account's own mastery of the skill.
  const Ref<Skill> first = tooltips.front()->skill;
  const bool firstIsNew = first && first->trueMastery == 1;
  title->text = isLevelup ? texts.levelup : "";
  // At a level-up the title says it all.
  dialog->SetActive(!isLevelup);
  dialog->text = firstIsNew ? texts.chooseSkillDialog : texts.upgradeASkill;
  testSkills->SetActive(!thisModData && firstIsNew);
  downgrade->SetActive(newSkillChoice && newSkillChoice->is_mastery);
  OfferReroll();
  for (const Ref<ItemTooltip>& tooltip : FindAllInScene<ItemTooltip>()) tooltip->SetActive(false);
}

// The cards' numbers are all that is sent back, so an older offer must never stand in.
Task<bool> ChooseSkill::FetchOffer() {
  if (!thisModData) {
    newSkillChoice = WebApi::Read<NewSkillChoice>(co_await WebApi::Post("new_skill_options"));
    if (newSkillChoice && !newSkillChoice->choice1.empty()) co_return true;
    Log::Error("need newskillchoice");
    co_return false;
  }
  // Mod data with an empty `skill_name` is a request for a mod offer, still to be fetched; a roll
  // that names its skill is used as it came.
  const bool fetched = thisModData->skill_name.empty();
  if (fetched) {
    thisModData = WebApi::Read<ModData>(
        co_await WebApi::Post("new_skill_options", {{"target_mod_entry", 1}}));
  }
  // A reply that can't be read leaves no mod data at all, hence the first test.
  if (thisModData && !thisModData->skill_name.empty() && !thisModData->choice1.empty()) {
    if (fetched) {
      Log::Info(
          "chooseskill output with mods, needed emergency insert, normal for extra builds, "
          "skill_name : {}",
          thisModData->skill_name);
    } else {
      Log::Info("chooseskill output with mods, skill_name : {}", thisModData->skill_name);
    }
    co_return true;
  }
  Log::Error("need skill_name in moddata");
  co_return false;
}

void ChooseSkill::DrawCards(bool withAnim) {
  skillObjects->DestroyChildren();
  for (int i = 0; i < Count(tooltips); ++i) {
    const std::string& offered =
        thisModData ? *thisModData.*kModNames[i] : *newSkillChoice.*kSkillNames[i];
    tooltips[i]->SetActive(!offered.empty());
    if (offered.empty()) continue;

    auto& skill = Instantiate<Skill>(_skill, {skillObjects});
    SkillCardOptions options{.withAnim = withAnim, .isSkillChoice = true};
    if (thisModData) {
      skill.Self().name = thisModData->skill_name;
      // One record serves all the cards: these two fields describe card i while it is drawn, and
      // the last card drawn afterwards.
      thisModData->chosen = offered;
      thisModData->amount = *thisModData.*kModAmounts[i];
      options.modData = &*thisModData;
    } else {
      skill.Self().name = offered;
      skill.mastery = skill.trueMastery = *newSkillChoice.*kMasteries[i];
      options.reshaped = newSkillChoice->reshaped;
    }
    tooltips[i]->ShowDetails(skill, options);
  }
}

// Built from the account's record of each skill, so that its own mods are in the figures. The
// record holds the mastery of today, and the cards keep to the offer's, moved by the alteration.
void ChooseSkill::UpdateChoices(int masteryAlteration) {
  if (!newSkillChoice || !choices->IsShown()) return;
  for (int i = 0; i < Count(tooltips); ++i) {
    ShowSkillDetails& card = *tooltips[i];
    if (!card.IsActive() || !card.skill) continue;
    Skill& skill = *card.skill;
    skill.SkillVariables(&Account(), {.updateValues = true});
    // Set after SkillVariables, which would otherwise put the account's own mastery back. An offer
    // of mastery 4 altered by -1 shows 3.
    skill.mastery = skill.trueMastery = *newSkillChoice.*kMasteries[i] + masteryAlteration;
    card.ShowDetails(skill, {.isSkillChoice = true});
  }
}

void ChooseSkill::OfferReroll() {
  const UserData& account = Account();
  int price = Cst::PRICE_REROLL_MOD;
  if (thisModData) {
    chooseLater->SetActive(true);
    reroll->methodToStart = "RerollMod";
    reroll->variation = ToText(thisModData->id);
  } else {
    const bool isNewSystem = !account.is_old_system;
    // An old-system account needs more than 20 tharns, so 20 is not enough and 21 is. A new-system
    // one can also qualify by level, from 10 on.
    chooseLater->SetActive(account.tharn > kTharnsBeforePostponing ||
                           (isNewSystem && account.level >= kLevelForPostponing));
    // Up to 27 tharns, an old-system account gets no reroll, and a new-system one gets it for new
    // skills only. Returning here leaves the button hidden, as Output set it.
    if (account.tharn <= kTharnsBeforeRerolls && (!isNewSystem || newSkillChoice->is_mastery)) {
      return;
    }
    reroll->methodToStart = "RerollChoices";
    reroll->variation = ToText(newSkillChoice->id);
    price = Prices::RerollOffer(newSkillChoice->is_mastery, newSkillChoice->mastery_skill_1);
  }

  reroll->SetActive(true);
  reroll->title->text = Fill(Texts::Instance().rerollFor, price);
  // Exactly the price is enough. With less gold the button still shows the price, but is disabled.
  if (account.gold >= price) {
    reroll->Enable();
  } else {
    reroll->Disable();
  }
}

Routine ChooseSkill::RerollChoicesCor(std::string choiceId) {
  // Tests and sets the flag in one step, so a second press ends here.
  if (std::exchange(httpRunning, true)) co_return;
  const Answer answer = co_await WebApi::Post("new_skill_reroll", {{"choice_id", choiceId}});
  httpRunning = false;
  // The answer is the account's new gold. Anything but a number leaves both the gold and the cards
  // as they are.
  const std::optional<int> gold = answer ? ParseInt(answer.text) : std::nullopt;
  if (!gold) co_return;

  Account().gold = *gold;
  if (const Ref<ShowPlayer> sheet = showPlayer ? showPlayer : FindInScene<ShowPlayer>()) {
    sheet->OutputFields("items", {}, false, "inventoryItems");
  }
  co_await Output(true);
}

void ChooseSkill::Choose(int option) {
  if (!httpRunning) StartRoutine(ChooseSkillCor(option));
}

Routine ChooseSkill::ChooseSkillCor(int option) {
  httpRunning = true;
  Form form{{"choice", option}};
  if (thisModData) {
    Log::Info("choosing mod");
  } else {
    Log::Info("Choosing skill");
  }
  if (!thisModData) form.emplace_back("level", newSkillChoice->level);
  const Answer answer =
      co_await WebApi::Post(thisModData ? "mod_choose" : "skill_choose", std::move(form));
  if (answer && GameModes::Instance()) GameModes::Instance()->reOpenLevelup = false;
  LoginManager::Instance()->UpdatePlayer("items", "items_and_skills", "inventoryAndSkills");
  httpRunning = false;
  if (!answer || !HasText(answer.text, "more levelups")) co_return SetActive(false);

  Log::Info("Re-opening levelup window cos more skills");
  SoundManager::Instance().ui->PlayLootSound();
  // The empty ModData keeps the screen on mods and makes FetchOffer ask for the next roll.
  co_await Output(true, thisModData ? std::optional(ModData{}) : std::nullopt);
}

void ChooseSkill::OnHide() {
  Log::Info("closing levelup window");
  // Hiding ends the screen's routines, so one still waiting for an answer can't clear the flag
  // itself, and Choose would ignore presses the next time.
  httpRunning = false;
  if (GameModes::Instance()) GameModes::Instance()->reOpenLevelup = false;
}

void ViewDowngrade::OnPointerEnter() {
  // A second enter would save the replacement text as `baseText_`, and the label could not get its
  // own back.
  if (std::exchange(showingDowngrade_, true)) return;
  Log::Info("Showing Downgrade");
  baseText_ = std::exchange(text->text, "Showing Downgrade");
  chooseSkill->UpdateChoices(-1);
}

void ViewDowngrade::OnPointerExit() {
  // OnHide comes here too, even if the pointer was never on the label; without this check an empty
  // or outdated `baseText_` would overwrite the text.
  if (!std::exchange(showingDowngrade_, false)) return;
  text->text = baseText_;
  chooseSkill->UpdateChoices(0);
}

}  // namespace tharn
