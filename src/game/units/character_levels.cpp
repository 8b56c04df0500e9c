// XP and levels within a run. Every client counts them for every player, but only the local player
// gets offers. Allies level up together, at the master's pace.
#include "base/lists.h"
#include "base/log.h"
#include "engine/scene/world.h"
#include "game/assets/global_text.h"
#include "game/assets/sound_manager.h"
#include "game/battle_ui/choose_skill_in_game.h"
#include "game/battle_ui/ui.h"
#include "game/data/cst.h"
#include "game/data/user_data.h"
#include "game/localisation/texts.h"
#include "game/sheet/skill_icon.h"
#include "game/skills/skill.h"
#include "game/stage/game_variables.h"
#include "game/stage/stage_manager.h"
#include "game/units/level_offer.h"
#include "game/units/lifewell.h"
#include "game/units/player.h"
#include "rooms/client/client.h"

namespace tharn {
namespace {

// Every XP gain ends in GainXPLocally, which turns it into levels on this client and calls
// AnnounceLevel for each level the local player reaches. From there LevelUp runs either directly,
// with this client's own counts, or as a call from the master that carries the master's counts.
// LevelUp queues the level in pendingOffers_, and OfferNextLevel works through that queue in
// order, showing a choice or picking at once. PickSkill then adds the skill or raises the one
// already held.
constexpr int kManualSlots = 4;
constexpr int kFirstStageWithBreaker = 5;
constexpr int kXpPerGuardianAndStage = 100;

}  // namespace

void Character::SetDemonsKilled(std::string demon, int elite) {
  ++demonsKilled;
  const int* perScorpion = Cst::DEMONS_NUM_MOD.Find(demon);
  if (!perScorpion || !game) return;
  // An elite of 4 with a divisor of 2 gives 20 * 8 / 2 = 80 XP. While a guardian stands, integer
  // division makes that 26.
  const int worth = RoundToInt(20 * std::pow(static_cast<float>(elite), 1.5f) / *perScorpion);
  // There is little to gain from keeping a guardian alive to farm its escort.
  GainXPLocally(game->guardians.empty() ? worth : worth / 3);
}

void Character::SetXPGuardianKill() {
  if (stageManager) GainXPLocally(stageManager->survivor_stage * kXpPerGuardianAndStage);
}

void Character::GainXP(int amount) { GainXPLocally(amount); }

void Character::GainXPLocally(int amount) {
  if (!stageManager || amount <= 0) return;
  xp = SaturatingAdd(xp, amount);
  if (stageManager->gameMode == "survivor" && IsLocalPlayer() && ui->xpBar) {
    ui->xpBar->AddToCurrentHealth(static_cast<float>(amount));
  }
  // One gain may cross several levels, and what is left over carries on. If the next two levels
  // cost 100 and 150, then 270 XP raises the level twice and leaves 20. The cost has to come off
  // before the level goes up, or the price of the following level would be charged.
  while (xp >= XpForNextLevel(inGameLevel)) {
    xp -= XpForNextLevel(inGameLevel);
    ++inGameLevel;
    if (IsLocalPlayer()) AnnounceLevel();
  }
}

void Character::AnnounceLevel() {
  // Alone, or when players fight each other, each levels at his own pace. With auto-pick no menu
  // opens, so there is nothing to pause for.
  if (game->players.size() < 2 || stageManager->friendlyFire) {
    if (!ui->autoPick) stageManager->PauseGame();
    // The negative pair tells LevelUp to keep the counts this client already has.
    LevelUp(-1, -1);
  } else if (Use<rooms::Client>().IsMaster()) {
    stageManager->view->Call<&StageManager::PauseGameRPC>(rooms::Target::AllViaServerBuffered);
    for (const Ref<Player>& player : game->players) {
      if (!player) continue;
      // The master sends its own counts to each player's unit. Other clients send nothing from
      // here and wait for this call.
      player->view->Call<&Character::LevelUp>(rooms::Target::AllViaServer, xp, inGameLevel);
    }
  }
}

void Character::LevelUp(int masterXp, int newInGameLevel) {
  if (!IsLocalPlayer() || !user) return;
  const bool shared = masterXp >= 0 && newInGameLevel >= 0;
  // The master's own counts may have moved on since it sent these, so it does not write the older
  // ones back.
  if (shared && !Use<rooms::Client>().IsMaster()) {
    xp = masterXp;
    inGameLevel = newInGameLevel;
  }
  if (ui->xpBar) {
    ui->xpBar->CurrentHealth = static_cast<float>(xp);
    ui->xpBar->MaximumHealth = static_cast<float>(XpForNextLevel(inGameLevel));
  }
  SoundManager::Instance().ui->PlayLootSound();

  // In a shared level-up the sent number is queued, because the master may already stand at a
  // higher level when several are gained at once.
  pendingOffers_.push_back(shared ? newInGameLevel : inGameLevel);
  // While a menu is open the new level just waits in the queue. The lines below are reached only
  // when no choice is left open, as after an automatic pick.
  if (stageManager->chooseSkillInGame->IsActive() || OfferNextLevel()) return;
  if (game->players.size() >= 2) {
    view->Call<&Player::UpdateReadyForUnpause>(rooms::Target::AllBuffered, true);
    if (shared) game->globalText->ShowMessage(Texts::Instance().waiting);
  }
}

// Returns true when a choice has been put up and the rest of the queue must wait for it, false
// once the queue is empty. An automatic pick takes the first choice and goes on to the next level.
bool Character::OfferNextLevel(bool pickAtOnce) {
  while (!pendingOffers_.empty()) {
    const int level = pendingOffers_.front();
    pendingOffers_.erase(pendingOffers_.begin());

    // Made only now, so that it knows of the pick before it.
    std::vector<HeldSkill> held;
    for (const Ref<Skill>& skill : skillList) {
      if (skill) held.push_back({skill->Name(), skill->trueMastery, skill->isComboBreaker()});
    }
    const NewSkillChoice offer = MakeLevelOffer(level, held, type, user->level, Rng());
    if (!pickAtOnce && !ui->autoPick) {
      stageManager->chooseSkillInGame->Output(offer, true);
      return true;
    }
    Log::Info("Insta picking skill in game");
    if (offer.is_mastery) Log::Info("Upgrading skill");
    PickSkill(offer.choice1, offer.mastery_skill_1, !offer.is_mastery);
  }
  return false;
}

void Character::PickSkill(const std::string& name, int mastery, bool isNew) {
  if (isNew) {
    SkillData record;
    record.skillName = name;
    record.mastery = mastery;
    record.slotEquipped = SlotForNewSkill(name, mastery);
    // A new breaker does not start out charged.
    if (record.slotEquipped == Cst::COMBOBREAKER_SLOT) {
      // The stored damage is held one short of what a breaker needs: with 500 needed, 620 becomes
      // 499.
      damageReceived = std::min(damageReceived, user->damageReceivedNeededForComboBreaker - 1);
    }
    AddSkill(record, false, true);
    UpdateNextAutocasts();
    return;
  }
  const Ref<Skill>* owned =
      FindIf(skillList, [&](Ref<Skill> skill) { return skill && skill->Name() == name; });
  if (!owned) return;
  Skill& skill = **owned;
  skill.trueMastery = mastery;
  skill.SkillVariables(user.get());
  if (ui->autoPick && skill.icon) skill.icon->upgradeAnim->SetActive(true);
}

// Tries the manual slots first, unless the user plays fully automatic, then the special slots for
// skills that are not buffs, then the lowest free slot before the autocast one. With slots 0, 1
// and 3 taken, a manual player's new skill goes to 2.
int Character::SlotForNewSkill(const std::string& name, int mastery) const {
  const auto isFree = [&](int slot) {
    return !FindIf(skillList,
                   [&](Ref<Skill> skill) { return skill && skill->slotEquipped == slot; });
  };
  const auto firstFreeBelow = [&](int limit) {
    for (int slot = 0; slot < limit; ++slot) {
      if (isFree(slot)) return slot;
    }
    return -1;
  };

  if (const int slot = firstFreeBelow(kManualSlots); slot >= 0 && !user->fullAuto) return slot;
  if (!Contains(Cst::ALL_BUFFS, name)) {
    if (isFree(Cst::ULTIMATE_SLOT)) return Cst::ULTIMATE_SLOT;
    SkillRules rules(name, mastery);
    rules.SkillVariables(user.get());
    if (rules.CanAutocast() && stageManager->survivor_stage >= kFirstStageWithBreaker &&
        isFree(Cst::COMBOBREAKER_SLOT)) {
      return Cst::COMBOBREAKER_SLOT;
    }
  }
  // The count starts from 0 again, so slots passed over for fullAuto are open here. The result is
  // -1 when none is free.
  return firstFreeBelow(Cst::AUTOCAST_SLOT);
}

}  // namespace tharn
