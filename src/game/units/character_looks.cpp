// What a unit's state looks like to the person at this client, worked out afresh every frame.
#include "engine/animation/animator.h"
#include "engine/render/image.h"
#include "engine/text/label.h"
#include "game/battle_ui/ui.h"
#include "game/stage/game_variables.h"
#include "game/stage/stage_manager.h"
#include "game/units/buff_anim.h"
#include "game/units/character.h"
#include "game/units/guardian.h"
#include "game/units/lifewell.h"
#include "game/units/player.h"
#include "game/units/player_status.h"

namespace tharn {
namespace {

// UpdateLooks derives colour, opacity, stun effect and status display from the unit's current
// flags, and stops early for spectators. The side is settled first because the colour of the name
// depends on isAlly. Colour and opacity are kept apart: the tint says what is happening to the
// unit, the opacity how well the viewer may see it.
constexpr Color kCorpse{1, 1, 1, 0.55f};
constexpr Color kShade{0, 0, 0, 0.5f};
constexpr Color kCharging{1, 0.39f, 0.39f};
constexpr Color kSlowed{0.39f, 0.39f, 1};
constexpr Color kImmune = Color::Bytes(255, 235, 4);
constexpr Color kCyan{0, 1, 1};

constexpr int kFramesBeforeFading = 100;

}  // namespace

void Character::UpdateLooks() {
  if (isSpectator) {
    if (status) status->SetActive(false);
    return;
  }
  UpdateSide();
  if (!IsPet()) UpdateTint();
  UpdateVisibility();
  UpdateStunDisplay();
  if (IsPlayer() || IsGuardian()) UpdateStatusDisplay();
}

// The first call settles the side in any case, and later ones only with two or more players.
// Without a viewer, players count as allies and everything else does not.
void Character::UpdateSide() {
  // Sides change only when players can turn on each other.
  if (std::exchange(knowsSide_, true) && game->players.size() < 2) return;
  const Ref<Player> viewer = stageManager->isSpectator ? stageManager->playerSpectated : ui->player;
  isAlly = viewer ? viewer->IsAlly(this) : IsPlayer();
}

void Character::UpdateTint() {
  if (dying && IsGuardian() && !static_cast<Guardian*>(this)->IsImmortal()) {
    if (stageManager->showing) return;
    if (deathWaitForDisappear_ <= kFramesBeforeFading) {
      ++deathWaitForDisappear_;
    } else {
      // The fade builds on the colour left by the frame before, so nothing else in this branch may
      // reset it. Ten frames bring the alpha down to about 35 per cent of its start.
      skin->color.a *= 0.9f;
    }
  } else if (dying && IsDemon()) {
    skin->color = kCorpse;
  } else if (isShade && !dying) {
    skin->color = kShade;
    skin->order = originalOrder - 1;
  } else {
    // The first match wins, so a unit that charges while slowed shows the charging colour.
    skin->color = isCharging                  ? kCharging
                  : currentSlowMultiplier > 0 ? kSlowed
                  : isImune                   ? kImmune
                                              : kWhite;
  }
}

void Character::UpdateVisibility() {
  for (const Ref<Object>& decoration : {auraGO, fullsetsGO}) {
    if (decoration) decoration->SetActive(!IsLost());
  }
  float figure = 1;
  float buffLooks = 1;
  if (IsHiddenFromViewer()) {
    // A hidden player keeps a faint figure, while other hidden units vanish altogether. Buff icons
    // go in both cases, since they would give the place away.
    figure = IsPlayer() ? 0.1f : 0;
    buffLooks = 0;
  } else if (isInvisible) {
    figure = 0.55f;
    buffLooks = 0.4f;
  }
  skin->opacity = figure;
  // The icon's own opacity is the buff look's to set; the two multiply.
  for (const Ref<BuffAnim>& look : currentBuffAnims) {
    if (look && look->icon) look->icon->color.a = buffLooks;
  }
}

void Character::UpdateStunDisplay() {
  const bool shown = isStunned && !isShade && !dying && !IsHiddenFromViewer();
  stunAnim->SetActive(shown);
  // The speed is written during the stun and for one frame after it, which restores the animation
  // once. After that the value is left to others.
  if (shown || returnFromStun_) animator->SetFloat("castAnimSpeed", shown ? 0 : currentAnimSpeed);
  returnFromStun_ = shown;
}

void Character::UpdateStatusDisplay() {
  const bool shown = !isShade && !dying && !IsHiddenFromViewer();
  if (colliderVisual) colliderVisual->SetActive(shown);
  if (!status) return;
  status->SetActive(shown);
  if (!shown || !IsPlayer() || loading) return;

  const bool isOwn = view->IsMine() && (!ui->player || IsLocalPlayer());
  const bool amongOthers = IsLocalPlayer() && game->players.size() >= 2;
  // A player alone needs no label on his own unit. Among others his own name is green, an ally's
  // cyan and an opponent's red.
  if (isOwn && !amongOthers) return;
  status->statusName->text = Name();
  status->statusName->color = amongOthers ? kGreen : isAlly ? kCyan : kRed;
}

}  // namespace tharn
