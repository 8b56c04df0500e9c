/*
 * Posts the sheet's changes to equipment, autocasts and pets, then reloads what they may have
 * altered. Each ShowPlayer method starts one coroutine on the session, which awaits the post
 * before the refresh so that the reload comes after the change. For equipment and autocasts, a
 * draft id of 0 or more reloads that draft instead of the player's belongings.
 */
#include "base/lists.h"
#include "game/online/login_manager.h"
#include "game/online/web_api.h"
#include "game/sheet/session.h"
#include "game/sheet/show_player.h"

namespace tharn {
namespace {

Routine UnequipCor(int id, std::string type, int draftId) {
  const Answer answer = co_await WebApi::Post(
      "unequip",
      {{"id", id}, WebApi::kUserId, WebApi::kPassword, {"type", type}, {"draft_id", draftId}},
      WebApi::kTimeout);
  // The reload runs even when the post failed; only the sound below depends on the answer.
  co_await (draftId >= 0 ? LoginManager::Instance()->LoadDraft(draftId, true)
                         : RefreshBelongings(type == "pet" ? "items" : ""));
  if (answer) PlayInterfaceSound("equip");
}

Routine ChangeAutocastCor(int id, int draftId) {
  co_await WebApi::Post("change_autocast",
                        {{"id", id}, WebApi::kUserId, WebApi::kPassword, {"draft_id", draftId}},
                        WebApi::kTimeout);
  LoginManager& session = *LoginManager::Instance();
  co_await (draftId >= 0 ? session.LoadDraft(draftId, true)
                         : session.UpdatePlayerCo("items", "skills", "equippedSkills"));
}

Routine TendPets(std::string endpoint, Form form, bool anyEquipped) {
  // Without a positive answer the refresh is skipped, unlike in the two routines above.
  if (!co_await WebApi::Post(endpoint, form, WebApi::kTimeout)) co_return;
  co_await RefreshBelongings(anyEquipped ? "items" : "inventoryItems");
}

}  // namespace

void ShowPlayer::Unequip(int id, std::string type) {
  StartOnSession(UnequipCor(id, std::move(type), user->draft_id));
}

void ShowPlayer::ChangeAutocast(int id) { StartOnSession(ChangeAutocastCor(id, user->draft_id)); }

void ShowPlayer::Feed(int petId) {
  // Decides what is refreshed afterwards: "items" for an equipped pet, "inventoryItems" for any
  // other.
  const bool equipped =
      FindIf(user->equippedPets, [&](const PetData& pet) { return pet.id == petId; });
  StartOnSession(
      TendPets("pet_feed", {{"pet_id", petId}, WebApi::kUserId, WebApi::kPassword}, equipped));
}

// No pet is named here, so the refresh assumes that an equipped one was among them.
void ShowPlayer::FeedAll() { StartOnSession(TendPets("pet_feed_all", {}, true)); }

void ShowPlayer::Breed(const PetData& first, const PetData& second) {
  StartOnSession(TendPets(
      "pet_breed", {{"pet1", first.id}, {"pet2", second.id}, WebApi::kUserId, WebApi::kPassword},
      first.equipped || second.equipped));
}

}  // namespace tharn
