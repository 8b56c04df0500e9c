/*
 * Fills one row from either an account or a DPS meter entry, and opens the account when the row is
 * pressed. `id` links the two steps: `Output` stores the account's id, `OutputDPSMeter` stores -1,
 * and `Inspect` ignores a row that holds -1. Both ways of filling use `MarkAsMine` to colour the
 * viewer's own row.
 */
#include "game/battle_ui/ui_player_in_game.h"

#include "engine/render/image.h"
#include "engine/text/label.h"
#include "game/assets/skin_loader.h"
#include "game/data/cst_looks.h"
#include "game/data/tools.h"
#include "game/data/user_data.h"
#include "game/online/login_manager.h"

namespace tharn {
namespace {

void ShowIf(Ref<Object> object, bool shown) {
  if (object) object->SetActive(shown);
}

}  // namespace

void UiPlayerInGame::Output(const UserData* player, std::string value, std::string rank, int myId,
                            int rankIndex) {
  id = player ? player->id : -1;
  nameTag->text = player ? player->username : "";
  state->text = std::move(value);
  if (rankText) rankText->text = std::move(rank);
  if (rankIndex >= 0)
    state->gradient = Tools::CreateVertexGradient(Cst::MASTERY_COLOR_RGBA[rankIndex]);

  ShowIf(auraUkognos, player && player->aura == "Aura of Ukognos");
  ShowIf(auraLight, player && player->aura == "Aura of Light");
  ShowIf(auraHardcore, player && player->hardcore);
  if (spriteRenderer) {
    spriteRenderer->sprite =
        player && !player->skin.empty() ? SkinLoader::Instance().Front(player->skin) : nullptr;
  }
  // A row without an account has the id -1, so a viewer of -1 is ruled out first; otherwise empty
  // rows would turn bold and green.
  nameTag->bold = myId != -1 && myId == id;
  MarkAsMine(nameTag->bold);
}

void UiPlayerInGame::OutputDPSMeter(std::string playerName, std::string value, std::string rank,
                                    std::string_view myUsername) {
  id = -1;
  // Compared before `playerName` is moved into the label.
  MarkAsMine(playerName == myUsername);
  nameTag->text = std::move(playerName);
  state->text = std::move(value);
  if (rankText && !rank.empty()) rankText->text = std::move(rank);
}

void UiPlayerInGame::MarkAsMine(bool mine) {
  // The label's own colour is kept on the first call, before any green is applied, so a row reused
  // for someone else can go back to it.
  if (!plainColor_) plainColor_ = nameTag->color;
  nameTag->color = mine ? kGreen : *plainColor_;
  if (rankText) rankText->color = nameTag->color;
}

void UiPlayerInGame::Inspect() {
  const Ref<LoginManager> session = LoginManager::Instance();
  if (id == -1 || !session || (session->user && session->user->id == id)) return;
  StartRoutine(session->InspectPlayer(id));
}

}  // namespace tharn
