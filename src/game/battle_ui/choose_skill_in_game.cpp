/*
 * Offers up to three skills during a run and sees to the end of the pause. Output builds a skill
 * for each named card of the offer, Pick hands one to the local unit, and ForceFirstCard is a Pick
 * made on the player's behalf. In a shared game a countdown runs beside the cards, and when it
 * ends only the master sends the unpause.
 */
#include "game/battle_ui/choose_skill_in_game.h"

#include "engine/scene/world.h"
#include "engine/text/label.h"
#include "game/assets/global_text.h"
#include "game/battle_ui/ui.h"
#include "game/data/skill_records.h"
#include "game/data/user_data.h"
#include "game/localisation/texts.h"
#include "game/sheet/show_skill_details.h"
#include "game/skills/skill.h"
#include "game/stage/game_variables.h"
#include "game/stage/stage_manager.h"
#include "game/units/player.h"
#include "rooms/client/client.h"

namespace tharn {
namespace {

constexpr int kCountdownSeconds = 10;

// The figures on the cards come with experience, and sooner for skills that the player has.
bool HidesDetails(const UserData& user, const NewSkillChoice& offer) {
  // With 5 survivor games played, a mastery offer shows its figures while those of a new skill are
  // still hidden.
  return user.num_survivor_games < (offer.is_mastery ? 4 : 6);
}

}  // namespace

void ChooseSkillInGame::Output(const NewSkillChoice& offer, bool withAnim) {
  // A countdown left from an earlier offer would go on writing to the label and could unpause too
  // soon.
  StopAllRoutines();
  countdown->text.clear();
  prompt->text =
      offer.is_mastery ? Texts::Instance().upgradeASkill : Texts::Instance().chooseSkillDialog;
  SetActive(true);
  if (stageManager->isCoop && stageManager->game->players.size() > 1) StartRoutine(Countdown());

  for (const Ref<Skill>& old : std::exchange(offered_, {})) {
    if (old) old->Self().Destroy();
  }
  const std::shared_ptr<UserData>& user = stageManager->ui->player->user;
  const std::pair<std::string, int> cards[] = {{offer.choice1, offer.mastery_skill_1},
                                               {offer.choice2, offer.mastery_skill_2},
                                               {offer.choice3, offer.mastery_skill_3}};
  for (size_t i = 0; i < std::size(cards); ++i) {
    const auto& [name, mastery] = cards[i];
    ShowSkillDetails& card = *tooltips[i];
    card.SetActive(!name.empty());
    if (name.empty()) continue;

    auto& skill = Instantiate<Skill>(_skill, {Self()});
    skill.Self().name = name;
    skill.belongsToUser = true;
    skill.isNewSkill = !offer.is_mastery;
    skill.mastery = skill.trueMastery = mastery;
    // Cards without a name never get here, so the front entry is the first card shown.
    offered_.push_back(skill);
    card.user = user;
    card.ShowDetails(skill, {.withAnim = withAnim,
                             .isSkillChoice = true,
                             .reshaped = offer.reshaped,
                             .completelyHideDetails = HidesDetails(*user, offer)});
  }
}

// A pick closes the panel and so ends this: only a master who has not chosen hurries the others.
Routine ChooseSkillInGame::Countdown() {
  for (int left = kCountdownSeconds; left > 0; --left) {
    countdown->text = std::to_string(left);
    // Counted in real seconds, since the game stands paused while the cards are up.
    co_await RealSeconds(1);
  }
  countdown->text.clear();
  if (Use<rooms::Client>().IsMaster()) {
    stageManager->view->Call<&StageManager::UnpauseGameRPC>(rooms::Target::AllViaServerBuffered);
  }
}

void ChooseSkillInGame::Pick(Ref<Skill> skill, bool forced) {
  const Ref<Player> unit = stageManager->ui->player;
  // Closes the panel even when there turns out to be no unit or no skill to give.
  SetActive(false);
  if (!unit || !skill) return;
  unit->PickSkill(skill->Name(), skill->trueMastery, skill->isNewSkill);
  // OfferNextLevel is called before `forced` is tested, so it runs for forced picks too. If it
  // returns true, or the pick was forced, nothing here resumes the game or reports the player
  // ready.
  if (unit->OfferNextLevel(forced) || forced) return;
  // A pause taken alone ends alone, even if a partner has come in the meantime.
  if (stageManager->game->players.size() < 2 || !stageManager->IsRoomPaused()) {
    return stageManager->UnpauseGame(true);
  }
  unit->view->Call<&Player::UpdateReadyForUnpause>(rooms::Target::AllBuffered, true);
  if (stageManager->showing) stageManager->game->globalText->ShowMessage(Texts::Instance().waiting);
}

void ChooseSkillInGame::ForceFirstCard() {
  // With nothing offered, the null skill makes Pick just close the panel.
  Pick(offered_.empty() ? nullptr : offered_.front(), true);
}

}  // namespace tharn
