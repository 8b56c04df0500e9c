// Requests about the own account: builds, drafts, characters, the market and mods.
#include "base/log.h"
#include "engine/platform/preferences.h"
#include "game/assets/main_text.h"
#include "game/assets/sound_manager.h"
#include "game/battle_ui/choose_skill.h"
#include "game/battle_ui/end_stage_screen.h"
#include "game/battle_ui/show_draft_choices.h"
#include "game/menu/pages.h"
#include "game/online/login_manager.h"
#include "game/online/web_api.h"
#include "game/sheet/show_player.h"
#include "game/stage/game_modes.h"
#include "rooms/client/client.h"

namespace tharn {
namespace {

// Gold taken off the local record for a reroll, whatever price the caller passes.
constexpr int kModRerollPrice = 2000;

// A battle keeps "health:draft id" there, in case it ends before the server hears of it.
constexpr const char* kDraftHealth = "draftHealth";

// Adds the fields only if the saved text has two parts and names this draft. With "340:57" and
// draft 57 the form gets health 340 for draft 57 and the result is true; with draft 58 the form
// stays as it was.
bool AddSavedHealth(Form& form, int draftId) {
  const std::vector<std::string> saved = Split(Use<Preferences>().GetString(kDraftHealth), ':');
  if (saved.size() != 2 || saved[1] != ToText(draftId)) return false;
  form.emplace_back("backup_health_draft_id", saved[1]);
  form.emplace_back("backup_health", saved[0]);
  return true;
}

// The game modes take the draft in any case, while the sheet is redrawn only on request and if the
// scene has one. The draft_id set here is the one LoadDraft later compares with the saved health.
void AdoptDraft(const std::shared_ptr<UserData>& record, bool withOutput) {
  GameModes& modes = *GameModes::Instance();
  modes.draftUser = record;
  modes.draft_id = record->draft_id;
  modes.other_player_draft_id = record->other_player_draft_id;
  modes.tier = record->draft_tier;
  if (!withOutput) return;
  if (const Ref<ShowPlayer> sheet = FindInScene<ShowPlayer>()) sheet->ShowCurrentDraft(record);
}

}  // namespace

// The refresh is awaited before the sound, so "equip" is heard once the refresh routine has ended.
// A failed request changes nothing and stays silent.
Routine LoginManager::ChooseBuildCor(std::string build) {
  if (!co_await WebApi::Post("build_choose",
                             {WebApi::kPassword, WebApi::kUserId, {"build", build}}))
    co_return;
  co_await UpdatePlayerCo("items", "items_and_skills");
  SoundManager::Instance().ui->QuickPlay("equip");
}

Routine LoginManager::CreateBuildCor() {
  if (co_await WebApi::Post("build_create", {WebApi::kPassword, WebApi::kUserId}))
    co_await UpdatePlayerCo("items", "items_and_skills");
}

Routine LoginManager::LoadDraft(int draftId, bool withOutput) {
  const std::vector<rooms::RoomPlayer> partners = Use<rooms::Client>().OtherPlayers();
  // The list holds the others in the room, so one entry means two players and a second entry is
  // already too many.
  if (partners.size() > 1) {
    MainText::Show("Draft is only allowed for 1 or 2 players.", 3);
    co_return;
  }
  Form form;
  // A negative id is left out of the form, which asks for the running draft.
  if (draftId >= 0) form.emplace_back("draft_id", draftId);
  // Compared with the draft loaded now, not with the one being asked for, because the saved health
  // comes from a battle in the former.
  const bool sendsHealth = AddSavedHealth(form, GameModes::Instance()->draft_id);
  form.emplace_back("other_player", partners.empty() ? "-1" : partners.front().userId);

  const Answer answer = co_await WebApi::Post("draft_load", std::move(form), WebApi::kTimeout);
  if (!answer) co_return;
  // Deleted only once an answer has come, so that after a failed request the health can be sent
  // with the next one.
  if (sendsHealth) Use<Preferences>().Delete(kDraftHealth);

  const auto offer = draftId == -1 ? FromJson<DraftChoices>(answer.text) : std::nullopt;
  if (answer.text.empty()) {
    GameModes::Instance()->UnloadDraft();
  } else if (offer && !offer->choices.empty()) {
    // An offer holds choices but not the draft itself, so that is loaded first. The id is raised
    // to at least 0 because -1 would ask for the offer again and recurse without end. An offer for
    // draft 57 thus loads 57 without redrawing the sheet, then opens the window over it.
    co_await LoadDraft(std::max(offer->draft_id, 0), false);
    const Ref<ShowDraftChoices> window = FindInScene<ShowDraftChoices>();
    if (window && GameModes::Instance()->draftUser) window->Open(*offer);
  } else if (const std::shared_ptr<UserData> record = ReadAccount(answer)) {
    AdoptDraft(record, withOutput);
  }
}

Routine LoginManager::GetSurvivorRuns(int heat, int limit) {
  const Answer answer = co_await WebApi::Post("get_survivor_runs",
                                              {{"heat", heat}, {"limit", limit}}, WebApi::kTimeout);
  // A failed or unreadable answer leaves the runs from the last request in place.
  if (auto runs = WebApi::Read<SurvivorRuns>(answer)) survivorRuns = std::move(*runs);
}

Routine LoginManager::DeleteCharaConfirmedCor(int target_id) {
  const Answer answer = co_await WebApi::Post(
      "delete_chara", {{"target_id", target_id}, WebApi::kUserId, WebApi::kPassword},
      WebApi::kTimeout);
  if (!answer) co_return;
  Log::Info("delete_chara: {}", answer.text);
  if (answer.text == "No skills to reset.") {
    MainText::Show(answer.text, 2);
  } else {
    ReturnToMainCharacter();
  }
}

// Success is the one exact text below; every other answer is shown to the player as it came.
// DeleteCharaConfirmedCor works the other way round and recognises its refusal instead.
Routine LoginManager::IncreaseDifficultyCor(int target_id) {
  const Answer answer = co_await WebApi::Post(
      "increase_difficulty", {{"target_id", target_id}, WebApi::kUserId, WebApi::kPassword},
      WebApi::kTimeout);
  if (!answer) co_return;
  Log::Info("increase_difficulty: {}", answer.text);
  if (answer.text == "Difficulty increased.") {
    ReturnToMainCharacter();
  } else {
    MainText::Show(answer.text, 2);
  }
}

// Changes the id and the room nickname at once, then starts a refresh for the rest of the record
// without waiting for it. Does nothing after a logout, when there is no record to change.
void LoginManager::ReturnToMainCharacter() {
  if (!user) return;
  SoundManager::Instance().ui->PlayLootSound();
  user->id = user->main_id;
  Use<rooms::Client>().SetNickname(user->main_username);
  UpdatePlayer("items");
}

Routine LoginManager::DeleteAllCor() {
  Log::Info("Deleting all non sold items from market list");
  const Answer answer = co_await WebApi::Post("market_delete_all", {}, WebApi::kTimeout);
  if (!answer) co_return;
  Log::Info("market_delete_all: {}", answer.text);
  UpdatePlayer("sold");
}

Routine LoginManager::BuyModCor(std::string skill_id, std::string mod_id, std::string price) {
  std::optional<ModData> offer = WebApi::Read<ModData>(
      co_await WebApi::Post("skill_get_new_mods", {{"skill_id", skill_id}, {"mod_id", mod_id}}));
  // Without a readable offer no gold is taken off, and after a logout there is no record to take
  // it from.
  if (!offer || !user) co_return;
  // Until the refresh brings the server's figure.
  if (!mod_id.empty()) {
    // With 5000 gold a reroll shows 3000 at once. A first purchase goes by the price text instead,
    // so "500" would leave 4500.
    user->gold -= kModRerollPrice;
  } else if (const std::optional<int> paid = ParseInt(price)) {
    user->gold -= *paid;
  } else {
    Log::Info("The local gold stays: the price \"{}\" is no number", price);
  }
  if (offer->choice1.empty()) {
    // An empty first choice means there is nothing to pick from, so the screen is given no offer
    // rather than a blank one.
    offer.reset();
  } else {
    Log::Info("new mod {}", offer->skill_name);
  }

  Ref<ChooseSkill> screen;
  if (pages) {
    // The menu has its own choice screen and the end of a stage another. If neither exists, the
    // screen stays empty and the steps below pass straight through to the refresh.
    screen = pages->chooseSkill;
  } else if (const Ref<EndStageScreen> results = FindInScene<EndStageScreen>()) {
    screen = results->chooseSkill;
  }
  if (screen) {
    screen->SetActive(true);
    co_await screen->StartRoutine(screen->Output(true, std::move(offer)));
  }
  SoundManager::Instance().ui->PlayLootSound();
  Use<Preferences>().SetInt("hasBoughtMod", 1);
  // The refresh waits until the player has left the screen. A screen destroyed with its scene
  // counts as left, or this routine, which outlives scenes, would wait forever.
  co_await WaitUntil([screen] { return !screen || !screen->IsActive(); });
  co_await UpdatePlayerCo("items");
}

}  // namespace tharn
