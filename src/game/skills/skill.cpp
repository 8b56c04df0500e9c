// A skill's definition in its scene, its binding to a unit, and its cooldown.
#include "game/skills/skill.h"

#include "base/lists.h"
#include "base/log.h"
#include "base/strings.h"
#include "engine/physics/collider.h"
#include "engine/platform/preferences.h"
#include "engine/render/preload.h"
#include "engine/scene/world.h"
#include "game/assets/skin_loader.h"
#include "game/assets/sound_manager.h"
#include "game/battle_ui/ui.h"
#include "game/data/cst.h"
#include "game/localisation/texts.h"
#include "game/menu/shortcut_changer.h"
#include "game/stage/stage_manager.h"
#include "game/units/guardian.h"
#include "game/units/player.h"
#include "rooms/client/client.h"

namespace tharn {
namespace {

constexpr float kPetsFirstWait = 2;

CasterKind KindOf(const Character& unit) {
  if (unit.IsPlayer()) return CasterKind::Player;
  if (unit.IsPet()) return CasterKind::Pet;
  return unit.IsGuardian() ? CasterKind::Guardian : CasterKind::Demon;
}

CasterSnapshot SnapshotOf(Ref<Character> unit) {
  if (!unit) return {};
  const Ref<Guardian> guardian = unit.As<Guardian>();
  const Rect body = unit->myCollider->Bounds();
  return {.kind = KindOf(*unit),
          .type = unit->type,
          .tier = guardian ? guardian->tier : 1,
          .glaciusTouch = unit->glaciusTouch,
          .isShade = unit->isShade,
          .power = unit->power,
          .range = unit->range,
          .aoe = unit->aoe,
          .cdreduc = unit->cdreduc,
          .recoverySpeed = unit->recoverySpeed,
          .castSpeed = unit->castSpeed,
          .moveSpeed = unit->moveSpeed,
          .bodySize = (body.Width() + body.Height()) / 2,
          .user = unit->user.get()};
}

bool CanHave(Ref<Character> unit, std::string_view skillName) {
  SkillRules trial(skillName);
  trial.SkillVariables(nullptr, {}, {.caster = SnapshotOf(unit)});
  return !trial.types.empty();
}

// A pet borrows the looks of a player's skill, so that nobody runs from its projectiles.
std::string_view LookOf(std::string_view skillName, bool ofPet) {
  if (ofPet && (skillName == "Dark Matter" || skillName == "Spiral")) return "Vortex";
  return ofPet && skillName == "Sting" ? "Ice Pike" : skillName;
}

}  // namespace

void Skill::OnCreate() {
  view = Get<rooms::View>();
  skillName = Name();
}

// A skill that goes leaves its caster's lists: in the middle of a use it must not leave the caster
// busy with it for good, and the ultimate's charge counts the skills that there are.
void Skill::OnDestroy() {
  if (!caster) return;
  for (auto* list : {&caster->skillList, &caster->isTryingToCast, &caster->isTryingToCastNonAutocast,
                     &caster->isCasting, &caster->isCastingNonAutocast, &caster->nextAutocasts}) {
    std::erase_if(*list, [this](const Ref<Skill>& held) { return !held || held.Get() == this; });
  }
}

void Skill::DeclareCalls(rooms::CallTable& calls) const {
  using enum rooms::From;
  calls.Add<&Skill::AssignSkill>("AssignSkill", Owner);
  calls.Add<&Skill::SetParentRPC>("SetParentRPC", Owner);
  calls.Add<&Skill::RefreshValues>("UpdateValues", Owner);
  calls.Add<&Skill::RequestStun>("RequestStun", Owner);
  calls.Add<&Skill::RequestMove>("RequestMove", Owner);
}

Ref<Ui> Skill::Hud() const { return caster && caster->ui ? caster->ui : FindInScene<Ui>(); }

SkillContext Skill::Context(const UserData* user) const {
  const Ref<StageManager> stage = caster ? caster->stageManager : nullptr;
  const Ref<Ui> ui = Hud();
  return {.caster = SnapshotOf(caster),
          .owner = belongsToUser ? user : nullptr,
          .testMode = stage && stage->IsMode("test"),
          .usesPointer = ui && ui->usesPointer};
}

void Skill::SkillVariables(const UserData* user, const SkillBuildOptions& options) {
  skillName = Name();
  SkillRules::SkillVariables(user, options, Context(user));
}

void Skill::UpdateValues(const UserData* user, bool isSkillChoice) {
  if (user) belongsToUser = true;
  SkillRules::UpdateValues(user, isSkillChoice, SnapshotOf(caster));
}

void Skill::RefreshValues() {
  if (caster) UpdateValues();
}

void Skill::BuildDescription(CardStyle style) {
  style.detailed = GetWorld().Use<Preferences>().GetString("DetailedSkills") == "true";
  descriptions = tharn::BuildDescription(*this, Texts::Instance(), style);
  description = Join(descriptions, "\n");
}

float Skill::aoeOffset() const {
  const Vec2 half = caster->myCollider->Bounds().Size() / 2;
  return SkillRules::aoeOffset(half.x, half.y);
}

// Owning the skill's object is not enough: anyone can create one.
bool Skill::WasSentByOwnerOf(const Character& unit) const {
  return (view->IsMine() && unit.view->IsMine()) || unit.view->BelongsTo(view->CallSender());
}

void Skill::AssignSkill(int charaViewId, std::string name, int slot, int skillMastery,
                        bool updateValues, bool firstTime, bool ingameAdd) {
  const Ref<Character> unit = GetWorld().Use<rooms::Client>().Find<Character>(charaViewId);
  if (!unit) return;
  if (!WasSentByOwnerOf(*unit) || (caster && caster != unit) || slot < -1 ||
      slot > Cst::AUTOCAST_SLOT || !CanHave(unit, name)) {
    return Log::Warning("Refused to give {} a skill in slot {}", unit->Name(), slot);
  }
  const bool isNew = !caster;
  caster = unit;
  const UserData* user = caster->IsPlayer() ? caster->user.get() : nullptr;
  belongsToUser = user != nullptr;
  Self().name = std::move(name);
  mastery = trueMastery = skillMastery;
  slotEquipped = slot;

  SkillVariables(user, {.updateValues = updateValues, .switchInGame = !firstTime});
  if (autocast && !isComboBreaker()) slotEquipped = Cst::AUTOCAST_SLOT;
  UpdateValues(user);
  ChooseEffect();
  if (isNew) JoinCaster();

  const Ref<Player> player = caster.As<Player>();
  if (!player) return;
  BuildDescription();
  if (!player->view->IsMine() || player->isBot) return;
  // The choice is made on the options page, before the battle, and holds for every autocast that
  // the unit gets, also after a move between slots.
  isMuted = autocast && SoundManager::IsStoredAsMuted("Autocasts");
  shortcut = ShortcutChanger::Instance()->KeyOf(slotEquipped);
  ShowOnBar(!firstTime, ingameAdd);
}

void Skill::ChooseEffect() {
  const SkinLoader& assets = SkinLoader::Instance();
  animator =
      assets.skillAnimators.Get(assets.skillAnimators.Contains(skillName) ? skillName : AnimName());
  _travelingPrefab = assets.SkillPrefab(LookOf(skillName, caster->IsPet()));
  if (animator) Preload(*animator);

  soundEffectOnHit = assets.Clip(soundOnHit);
  soundEffectOnLand = assets.Clip(soundOnLand);
  soundEffectOnStart = assets.Clip(soundOnStart);
  soundEffectOnCast = assets.Clip(soundOnCast);
  soundEffectOnBlocked = assets.Clip(soundOnBlocked);
}

void Skill::JoinCaster() {
  ResetCooldown();
  caster->skillList.emplace_back(this);
  for (auto* results : {&caster->skillResults, &caster->skillResultsHealing}) {
    if (*results) (*results)->Ensure(skillName);
  }
}

void Skill::SetParentRPC(int parentViewID) {
  if (caster && caster->view->Id() == parentViewID) Self().MoveUnder(caster->Self());
}

void Skill::ResetCooldown() {
  if (!caster) return;
  if (caster->IsPet()) StartCooldown(kPetsFirstWait);
  if (caster->IsPlayer() && autocast) StartCooldown(cooldown / 3 + 1);
}

void Skill::StartCooldown(float seconds) {
  coolingDown = seconds;
  coolingdownCOR_.Stop();
  coolingdownCOR_ = StartRoutine(ReduceCooldowns());
}

Routine Skill::ReduceCooldowns() {
  while (coolingDown > 0) {
    coolingDown -= DeltaTime();
    co_await NextFrame();
  }
}

}  // namespace tharn
