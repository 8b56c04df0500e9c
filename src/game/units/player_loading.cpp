// How a new player's unit joins the stage, learns its account record and takes on what that holds.
// The routines run side by side, and all their waits share one budget of time.
#include <fmt/format.h>

#include "base/lists.h"
#include "base/log.h"
#include "engine/physics/collider.h"
#include "engine/platform/preferences.h"
#include "engine/render/image.h"
#include "engine/scene/world.h"
#include "game/assets/skin_loader.h"
#include "game/battle_ui/ui.h"
#include "game/data/cst_looks.h"
#include "game/data/user_data.h"
#include "game/online/login_manager.h"
#include "game/stage/game_modes.h"
#include "game/stage/game_variables.h"
#include "game/stage/stage_manager.h"
#include "game/units/health_bar.h"
#include "game/units/layers.h"
#include "game/units/level_offer.h"
#include "game/units/pet.h"
#include "game/units/player.h"
#include "game/units/player_status.h"
#include "game/units/tools_room.h"
#include "rooms/client/client.h"

namespace tharn {
namespace {

constexpr float kLoadingBudget = 15;  // real seconds
constexpr Vec3 kPetOffset{2, 0};
constexpr const char* kUnbound = "Timeout on Wait for game & ui & stageManager & loginManager.";

int RoomFighters() { return Count(Tools::NonSpecPlayers()); }

// Bots are counted here but not in HumansIn, so with two people and one bot this gives 3 against 2
// fighters in the room. The wait therefore asks for at least that number, not for equality.
int UnitsInScene() {
  return static_cast<int>(std::ranges::count_if(
      FindAllInScene<Player>(), [](Ref<Player> player) { return !player->isSpectator; }));
}

// An entry can be null once its unit has left the scene, so it is tested before use.
int HumansIn(const GameVariables& game) {
  return static_cast<int>(std::ranges::count_if(
      game.players, [](Ref<Player> player) { return player && !player->isBot; }));
}

}  // namespace

void Player::OnFirstFrame() {
  if (GetWorld().SceneName() == "menu") {
    Log::Error("Player started in menu, leaving room and reloading.");
    Use<rooms::Client>().Leave();
    GetWorld().LoadScene("menu");
    return;
  }
  // A spectator's unit carries no creation values, so botId falls back to -1.
  isBot = view->CreationValue<bool>(0);
  botId = view->CreationValue<int>(1, -1);
  // This must be set before Load starts, since WaitFor measures from it. Left at 0, it would make
  // the waits fail at once wherever RealTime() is already past 15.
  loadStart_ = RealTime();
  StartRoutine(Load());
}

// knowsIfSpectator separates an isSpectator that was announced as false from one that is not known
// yet. The routines wait for the former.
void Player::IsSpec(bool spectates) {
  isSpectator = spectates;
  knowsIfSpectator = true;
}

// Runs on the other clients' copies when the owner's MyLoadingSequence sends the account id. Each
// of them fetches the record itself, and UpdateDataAndSkin is waiting for it. The call can arrive
// before stageManager is bound, and the draft id is then -1.
void Player::UserLoading(int id) {
  Log::Info("UserLoading for other player {}", id);
  StartRoutine(LoginManager::Instance()->GetPlayerData(id, this, nullptr,
                                                       stageManager ? stageManager->draft_id : -1));
}

// Gives true if the condition came in time. The limit counts from loadStart_, not from this call:
// with a start at 100, a wait begun at 112 has until 115. After that the answer is false even if
// the condition holds. The condition is taken by value so that the coroutine's own frame keeps it
// alive while suspended.
Task<bool> Player::WaitFor(std::function<bool()> condition) {
  const auto isLate = [this] { return RealTime() - loadStart_ > kLoadingBudget; };
  co_await WaitUntil([&] { return isLate() || condition(); });
  co_return !isLate();
}

Routine Player::Load() {
  // Nothing below may run before these three are bound, because the routines use them without
  // testing them again.
  if (!co_await WaitFor([this] { return game && ui && stageManager; })) {
    // Only the owner's copy tells the server, and it says where it was stuck.
    if (view->IsMine()) ReportUnboundScene();
    co_return GiveUp(kUnbound, false);
  }
  const bool isMine = view->IsMine();
  if (isMine) view->Call<&Player::IsSpec>(rooms::Target::AllBuffered, stageManager->isSpectator);
  // Other clients' copies run no MyLoadingSequence, so their share counts as done from the start.
  // Otherwise UpdateDataAndSkin would wait there until the time-out.
  finishedMyLoading = !isMine;
  // The three routines meet through shared state. AddPlayerToGame fills game->players, which
  // MyLoadingSequence counts, and MyLoadingSequence sets the flag that lets UpdateDataAndSkin go
  // on.
  StartRoutine(AddPlayerToGame());
  if (isMine) StartRoutine(MyLoadingSequence());
  StartRoutine(UpdateDataAndSkin());
}

Routine Player::WaitToKnowIfSpectator(std::string_view who) {
  // The flag is tested before the wait because WaitFor reports false once the budget is spent,
  // even for an answer that is already known.
  if (knowsIfSpectator || co_await WaitFor([this] { return knowsIfSpectator; })) co_return;
  Log::Warning("Timeout on Wait to know if player is a spec. so we put it as spec{}", who);
  // This sets the local copy only and sends nothing to the room. A unit whose role stays unknown
  // is then kept out of game->players and gets no skills.
  IsSpec(true);
}

Routine Player::AddPlayerToGame() {
  co_await WaitToKnowIfSpectator();
  if (isSpectator) co_return;
  const auto& room = Use<rooms::Client>();
  // Someone who joins a started game is not held up by the head count. Alone in the room, the
  // player does go through the count, which its own unit satisfies.
  const bool joinsLate = room.RoomProperties().Get<bool>("GameStarted") && room.PlayerCount() != 1;
  if (!joinsLate && !co_await WaitFor([] { return UnitsInScene() >= RoomFighters(); })) {
    co_return GiveUp(fmt::format("Timeout on Wait for right number of players in game {} != {}.",
                                 UnitsInScene(), RoomFighters()));
  }
  // Spectators and units that gave up never get this far, so the list holds fighters only, bots
  // included.
  game->players.emplace_back(this);
}

Routine Player::MyLoadingSequence() {
  hideAllyAnims = Use<Preferences>().GetString("HideAllyAnims") == "true";
  if (isBot) {
    // A bot has no session to take a user from, so its record is fetched by botId. If none came,
    // the null test further down ends the routine.
    co_await LoginManager::Instance()->GetPlayerData(botId, this, nullptr);
  } else {
    SkinLoader::Instance().LoadPrefabsOnceInGame(*game->activeSkills);
    // More than the room holds means that someone has just left, who need not be waited for.
    if (!isSpectator && !co_await WaitFor([this] { return HumansIn(*game) >= RoomFighters(); })) {
      co_return GiveUp(
          fmt::format("Timeout on waiting for all players to be added to the game {} != {}.",
                      game->players.size(), RoomFighters()));
    }
    if (!isSpectator) Log::Info("All players are present and user is loaded");
    if (stageManager->IsMode("draft") && !isSpectator) {
      user = GameModes::Instance()->draftUser;
      if (user) Log::Info("Draft user loaded, draftId:{}", user->draft_id);
    } else {
      user = LoginManager::Instance()->user;
    }
    status->barIcon->SetLook(HealthBar::Look::Green);
  }
  // finishedMyLoading stays false on this path, so UpdateDataAndSkin runs into its time-out and
  // gives up with a message.
  if (!user) co_return;

  if (!isSpectator && !stageManager->IsMode("arena")) CreatePets();
  SetUpXpBar();
  // Only the id travels, and the receivers load the record through UserLoading.
  view->Call<&Player::UserLoading>(rooms::Target::OthersBuffered, user->id);
  // Set last, so that UpdateDataAndSkin starts on this copy only when the pets have been created
  // and the others informed.
  finishedMyLoading = true;
}

// Called on the owner's copy only, so each pet is created once for the room. The owner's view id
// goes along in the creation data to tie the pet to this unit.
void Player::CreatePets() {
  for (const PetData& pet : user->equippedPets) {
    if (pet.GetLevel() <= 0 || pet.deleted) continue;
    const Object& unit = Use<rooms::Client>().Create("Pet", Position() + kPetOffset,
                                                     Pet::CreationData(pet, view->Id()));
    myPets.push_back(unit.Get<Pet>());
  }
}

void Player::SetUpXpBar() {
  if (!ui->xpBar) return;
  ui->xpBar->CurrentHealth = 0;
  ui->xpBar->MaximumHealth = static_cast<float>(XpForNextLevel(0));
  // The bar is filled in for every mode but shown only to a person who fights in survivor mode.
  ui->xpBar->SetActive(stageManager->IsMode("survivor") && !isSpectator && !isBot);
}

Routine Player::UpdateDataAndSkin() {
  if (!co_await WaitFor([this] { return user && finishedMyLoading; })) {
    co_return GiveUp("Timeout on waiting for user update.");
  }
  // A record can be there while its skin is still empty. If the skin never comes, this is reported
  // without a return to the menu. The unit then stays in loading, where OnFrame does nothing of
  // its own.
  if (!co_await WaitFor([this] { return !user->skin.empty(); })) {
    co_return Report(fmt::format("Timeout on waiting for skin update of {}.", Name()));
  }
  // The role must be settled here, because the collider, the skills, the looks and the side
  // marking below all depend on isSpectator.
  co_await WaitToKnowIfSpectator(" (3)");

  if (!view->IsMine()) SetLayer(Layer::kOtherPlayer);
  Log::Info("loaded id:{} name:{} skin:{}", user->id, user->username, user->skin);
  if (isSpectator) myCollider->SetEnabled(false);
  // TakeStats goes first: it sets type and aura, from which TakeLooks picks the icon and the glow.
  TakeStats();
  TakeSkills();
  TakeLooks();
  MarkSide();
  // Cleared last, since OnFrame and SetPlayerDeath take a loading unit as not yet in play.
  loading = false;
  Log::Info("Finished full loading of {}", Name());
}

void Player::TakeStats() {
  const UserData& account = *user;
  Self().name = account.username;
  playerid = account.id;
  type = account.skin;
  aura = account.aura;
  // The sum stops at the limit of int, where a plain addition of two large values would overflow.
  const int maximum = SaturatingAdd(account.maxHealth, account.maxHealthBonus);
  // A draft carries wounds over from one game to the next. With 100 and a bonus of 20, a health of
  // 70 starts a draft at 70 of 120 and any other mode at 120 of 120.
  ResetHealth(stageManager->IsMode("draft") ? account.health : maximum, maximum);
  if (stageManager->IsMode("draft")) Log::Info("Starting at {} health", health);

  power = static_cast<float>(account.power);
  range = static_cast<float>(account.range);
  aoe = static_cast<float>(account.aoe);
  moveSpeed = static_cast<float>(account.moveSpeed);
  stunTime = account.stunTime;
  fireResist = account.fireResist;
  iceResist = account.iceResist;
  electricResist = account.electricResist;
  KBResist = account.KBResist;
  SlowResist = account.SlowResist;
  willReviveAt = account.willReviveAt;
  if (isBot) {
    reactionTime = Rng().Float(0.4f, 0.6f);
    hasSmartAim = hasSmartMove = true;
  }
  // The rest matters only where its casts are resolved. A bot's may fall to another client.
  if (!view->IsMine() && !isBot) return;
  castSpeed = static_cast<float>(account.castSpeed);
  cdreduc = static_cast<float>(account.cdreduc);
  hitRecovery = static_cast<float>(account.hitRecovery);
  canReviveShades = account.canReviveShades;
  bonusDamageLowHP = account.bonusDamageLowHP;
  critModifierBonus = account.critModifierBonus;
  magicCritModifierBonus = account.magicCritModifierBonus;
  physicalCritModifierBonus = account.physicalCritModifierBonus;
  invisibleOnTeleport = account.invisibleOnTeleport;
  thunderFury = account.thunderFury;
  glaciusTouch = account.glaciusTouch;
}

// The pets' result entries are made before the spectator test, so a watcher's unit has them too,
// though it gets no skills. The entries are named by subslot, such as "pet1".
void Player::TakeSkills() {
  for (const PetData& pet : user->equippedPets) {
    if (!skillResults) break;
    skillResults->Ensure(fmt::format("pet{}", pet.subslot));
    skillResultsHealing->Ensure(fmt::format("pet{}", pet.subslot));
  }
  if (isSpectator) return;
  const std::vector<SkillData>& testSkills = GameModes::Instance()->testSkills;
  // Test mode without any test skills falls back to the equipped ones.
  const bool tests = stageManager->IsMode("test") && !testSkills.empty();
  for (const SkillData& skill : tests ? testSkills : user->equippedSkills) {
    AddSkill(skill, true, false);
  }
}

void Player::TakeLooks() {
  frontIcon = SkinLoader::Instance().Front(type);
  Dress();
  if (isSpectator) PlayLocalAnim("idleSW");
  // The factor applies to the present scale, so a second call would enlarge the figure again.
  // Because of the abs, a negative bonus enlarges it as well.
  mover->SetLocalScale(mover->LocalScale() * (1 + std::abs(user->skinSizeBonus) / 100));

  // HideAura concerns the player's own unit, and others show their aura regardless. While
  // ui->player is not set, no unit counts as another's and the setting decides for all.
  const bool isOther = ui->player && !IsLocalPlayer();
  if (isOther || Use<Preferences>().GetString("HideAura") != "true") {
    if (const Ref<Object> look = auraGO->Child(aura)) look->SetActive(true);
  }

  const Color* setColor = Cst::FULLSET_COLORS.Find(user->fullset);
  if (!user->hardcore && !setColor) return;
  fullsetPS->SetActive(true);
  // Hardcore wins over a full set. setColor is read only when the account is not hardcore, and the
  // return above has then ruled out null.
  fullsetPS->color = fullsetPS2->color =
      user->hardcore ? kRed.WithAlpha(0.45f) : setColor->WithAlpha(0.35f);
}

void Player::MarkSide() {
  if (isSpectator) colliderVisual->SetActive(false);
  if (isSpectator || !ui->player || IsLocalPlayer()) return;
  colliderVisualInner->SetActive(false);
  // A watching client has no side of its own, so it gets no friend or foe colours.
  if (stageManager->isSpectator) return;
  if (ui->player->IsAlly(this)) {
    status->barIcon->SetLook(HealthBar::Look::Blue);
  } else {
    colliderVisualBorder->color = kRed;
  }
}

void Player::Report(const std::string& title) const {
  LoginManager::Instance()->ErrorLog(
      title, stageManager ? fmt::format("gameId : {}", stageManager->gameid) : "gameId : ");
}

// Used when the first wait fails, so stageManager may be the very thing that is absent, and an
// empty id is sent then. The player comes from the session because this unit's own user is not
// filled yet.
void Player::ReportUnboundScene() const {
  const std::shared_ptr<UserData>& session = LoginManager::Instance()->user;
  LoginManager::Instance()->ErrorLog(
      fmt::format("{} scene = {}", kUnbound, GetWorld().SceneName()),
      fmt::format("gameId : {} player : {}",
                  stageManager ? std::to_string(stageManager->gameid) : "",
                  session ? std::to_string(session->id) : ""));
}

void Player::GiveUp(const std::string& message, bool report) {
  // Several routines share one time limit and can fail together. Only the first failure of this
  // unit is reported and shown.
  if (std::exchange(gaveUp_, true)) return;
  if (report) Report(message);
  auto& room = Use<rooms::Client>();
  // The scene change goes through the room, so it is requested before leaving it.
  room.LoadScene("menu");
  room.Leave();
  GameModes::Instance()->ShowInMenu(message);
}

}  // namespace tharn
