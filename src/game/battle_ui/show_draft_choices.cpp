/*
 * Shows a draft's offers and carries each pick to the server and back. `Open` draws a whole
 * window, while `Output` replaces only the offer and can leave the row of picked icons alone. A
 * pick runs as a routine: it posts the choice, then either shows the next offer or hands the
 * finished character to `GameModes`. `httpRunning` spans that whole exchange. The window can close
 * while a routine waits, so routines check `content` again before drawing a new offer.
 */
#include "game/battle_ui/show_draft_choices.h"

#include "base/lists.h"
#include "base/log.h"
#include "base/strings.h"
#include "engine/scene/world.h"
#include "engine/text/label.h"
#include "game/assets/skin_loader.h"
#include "game/assets/sound_manager.h"
#include "game/battle_ui/draft_card.h"
#include "game/battle_ui/draft_choice_icon.h"
#include "game/data/cst_looks.h"
#include "game/data/user_data.h"
#include "game/localisation/texts.h"
#include "game/menu/on_click.h"
#include "game/menu/page_draft.h"
#include "game/online/login_manager.h"
#include "game/online/rpc_manager.h"
#include "game/online/web_api.h"
#include "game/sheet/show_skill_details.h"
#include "game/sheet/tharn_output.h"
#include "game/skills/skill.h"
#include "game/stage/game_modes.h"
#include "rooms/client/client.h"
#include "rooms/client/view.h"

namespace tharn {

const std::shared_ptr<UserData>& ShowDraftChoices::DraftUser() {
  // Each call refreshes the kept character from `GameModes` if one is loaded there, and otherwise
  // leaves it as it was. The result is still null if none was ever seen.
  if (const auto& loaded = GameModes::Instance()->draftUser) draftUser_ = loaded;
  return draftUser_;
}

void ShowDraftChoices::Open(const DraftChoices& draftChoices) {
  // Has to come first: it sets `currentTier`, from which `OutputPath` decides which levels lie
  // behind the player.
  Output(draftChoices, true);
  if (DraftUser()) OutputPath(draftUser_->draftTharns);
  OutputSkillsAndSpecials();
}

void ShowDraftChoices::OutputEnd(int levelsCleared, std::string message, bool canStartAnother) {
  // Opening hides the end animation and the button for a new draft, empties the message and sets
  // the usual heading. Everything particular to the end must therefore follow it.
  Open({.tier = levelsCleared});
  heading->text = Texts::Instance().draftOver;
  endDraftDialog->text = std::move(message);
  endDraftAnim->SetActive(true);
  leave->SetActive(true);
  newDraft->SetActive(true);
  if (canStartAnother) {
    newDraft->Enable();
  } else {
    newDraft->Disable();
  }
}

void ShowDraftChoices::OnHide() { Log::Info("closing draft choices window"); }

void ShowDraftChoices::Output(const DraftChoices& draftChoices, bool cleanIcons) {
  Log::Info("Outputting show draft choices");
  content->SetActive(true);
  heading->text = Texts::Instance().draftPickOne;
  endDraftAnim->SetActive(false);
  newDraft->SetActive(false);
  endDraftDialog->text.clear();
  draft_id = draftChoices.draft_id;
  currentTier = draftChoices.tier;

  skillObjects->DestroyChildren();
  choices->DestroyChildren();
  // A full opening builds this row anew. After a pick or a reroll it is kept, since the earlier
  // picks still belong in it.
  if (cleanIcons) skillIconList->DestroyChildren();
  for (const DraftChoice& choice : draftChoices.choices) AddCard(choice);

  reroll->SetActive(draftChoices.rerolls > 0);
  reroll->Enable();
}

// The new skill belongs to `parent` and goes when the parent's children are destroyed, so the
// returned reference must not be kept beyond that.
Skill& ShowDraftChoices::MakeSkill(Object& parent, const std::string& name, int mastery) const {
  auto& made = Instantiate<Skill>(skill, {parent});
  made.Self().name = name;
  made.mastery = made.trueMastery = mastery;
  return made;
}

void ShowDraftChoices::AddCard(const DraftChoice& choice) {
  Log::Info("{}  {}  {}", choice.type, choice.name, choice.amount);
  const bool isSkill = choice.type == "skill";
  Object& card = Instantiate(isSkill ? showSkillsDetailsPrefab : showDraftChoicePrefab, {choices});
  // Both kinds of card carry their choice, so it must be attached before the branch for other
  // cards returns.
  card.Add<DraftChoiceSelector>().choice = choice;
  if (!isSkill) return card.Get<ShowDraftChoice>()->Output(choice);

  // The details need a real `Skill` to read from. It lives in `skillObjects`, which `Output`
  // empties along with the cards.
  Skill& offered = MakeSkill(*skillObjects, choice.name, choice.mastery);
  offered.belongsToUser = true;
  ShowSkillDetails& details = *card.FindInChildren<ShowSkillDetails>(Search::All);
  details.user = DraftUser();
  // The lowest reward tier adds nothing: tier 1 gives a bonus of 0, tier 3 a bonus of 2.
  details.ShowDetails(offered,
                      {.withAnim = true, .isSkillChoice = true, .extraBonus = choice.rewardTier - 1});
}

// With `currentTier` at 2, zones 0 and 1 count as passed and zone 2 carries the mark. Zones beyond
// the known levels are emptied and stay blank. `currentMarks` must have an entry for each zone.
void ShowDraftChoices::OutputPath(const std::vector<Tharn>& levels) {
  for (int i = 0; i < Count(stagePathTransform); ++i) {
    Object& zone = *stagePathTransform[i];
    zone.DestroyChildren();
    currentMarks[i]->SetActive(i == currentTier);
    if (i < Count(levels)) {
      TharnOutput::OutputTharnContent(enemyIconPrefab, levels[i], zone, 0, i < currentTier);
    }
  }
  const Texts& texts = Texts::Instance();
  rewardLastStage->text = Fill("{0}: +1 {1}", texts.reward, texts.mastery);
}

void ShowDraftChoices::OutputSkillsAndSpecials() {
  skillIconList->DestroyChildren();
  if (!DraftUser()) return;
  AddSpecialIcons(*draftUser_);
  AddSkillIcons(*draftUser_);
}

void ShowDraftChoices::AddSpecialIcons(const UserData& character) {
  // A copy, so the entries added below for abilities and slots never reach the character's real
  // equipment.
  std::vector<Item> specials = character.equippedItems;
  const auto add = [&](const char* ability, int level) {
    Item& special = specials.emplace_back();
    special.ability = ability;
    special.level = level;
  };
  if (character.unlocked_ultimate) add("ultimate", 0);
  if (character.unlocked_breaker) add("breaker", 0);
  if (character.autocastSlots > 0) add("extra_slot", character.autocastSlots);

  for (const Item& special : specials) {
    if (special.ability.empty()) continue;
    Instantiate<DraftChoiceIcon>(draftChoiceIconPrefab, {skillIconList})
        .Output(DraftChoiceIcon::PictureOf(special), special.level, 0,
                Cst::MASTERY_COLOR[special.level], true);
  }
}

void ShowDraftChoices::AddSkillIcons(const UserData& character) {
  // A skill held more than once gets one icon at its highest mastery: an equipped Shield at 1 and
  // another in the inventory at 3 show as a single Shield at 3.
  OrderedMap<std::string, int> masteries;
  for (const auto* list : {&character.equippedSkills, &character.inventorySkills}) {
    for (const SkillData& owned : *list) {
      const int* known = masteries.Find(owned.skillName);
      if (!known || owned.mastery > *known) masteries.Set(owned.skillName, owned.mastery);
    }
  }
  for (const auto& [name, mastery] : masteries) AddSkillIcon(name, mastery);
}

void ShowDraftChoices::AddSkillIcon(const std::string& name, int mastery) {
  Skill& shown = MakeSkill(*skillIconList, name, mastery);
  shown.Disable();
  StartRoutine(
      shown.CreateIcon({.disabled = true, .inTransform = shown.Self(), .noTooltip = true}));
}

// The row keeps what it showed and takes the pick at its end. A stat is part of the character's
// numbers and has no icon.
void ShowDraftChoices::AddPickedIcon(const DraftChoice& picked) {
  if (picked.type == "skill") return AddSkillIcon(picked.name, picked.mastery);
  if (picked.type == "stats") return;
  Instantiate<DraftChoiceIcon>(draftChoiceIconPrefab, {skillIconList})
      .Output(SkinLoader::Instance().DraftPicture(picked.name, picked.type), picked.amount, 0,
              Cst::MASTERY_COLOR[picked.amount], true);
}

void ShowDraftChoices::Pick(const DraftChoice& choice) {
  // Presses during an unfinished exchange are dropped, so a quick second press does not send
  // another pick.
  if (!httpRunning) StartRoutine(MakeDraftChoice(choice));
}

// The answer is the next offer or, after the last pick, the finished character.
Routine ShowDraftChoices::MakeDraftChoice(DraftChoice choice) {
  httpRunning = true;
  const Answer answer = co_await WebApi::Post(
      "draft_make_a_choice",
      {{"item_id", choice.id}, {"draft_id", choice.draft_id}, {"choice_id", choice.choice_id}},
      WebApi::kTimeout);
  const std::optional<DraftChoices> next = WebApi::Read<DraftChoices>(answer);

  if (answer) Log::Info("{}", WebApi::WithoutPassword(answer.text));
  if (next && !next->choices.empty()) {
    SoundManager::Instance().ui->PlayLootSound();
    Log::Info("Opening new draft choices");
    // The draft is loaded again before the next offer is drawn, so that its cards work with the
    // character as it is after the pick.
    co_await LoginManager::Instance()->LoadDraft(choice.draft_id, false);
    // The player may have left meanwhile. The offer then waits on the server.
    if (content->IsActive()) {
      AddPickedIcon(choice);
      choices->DestroyChildren();
      Output(*next, false);
    }
  } else if (auto character = next ? ReadAccount(answer) : nullptr;
             character && character->draft_id > 0) {
    SoundManager::Instance().ui->PlayLootSound();
    Log::Info("Updating draft user and get ready to play");
    GetReadyToPlay(std::move(character));
  } else {
    // The server may stay out of reach, so there has to be a way out.
    leave->SetActive(true);
  }
  // Reached from all branches. An early return above would leave the flag set and block every
  // later pick.
  httpRunning = false;
}

void ShowDraftChoices::GetReadyToPlay(std::shared_ptr<UserData> character) {
  if (!Use<rooms::Client>().IsMaster()) {
    Log::Info("Sending RPC DraftReady");
    RpcManager::Instance()->view->Call<&RpcManager::DraftReady>(rooms::Target::Others);
  }
  GameModes& modes = *GameModes::Instance();
  // The ids are copied out before the character is moved into `draftUser`, since the pointer is
  // empty after that.
  modes.draft_id = character->draft_id;
  modes.other_player_draft_id = character->other_player_draft_id;
  modes.tier = character->draft_tier;
  modes.draftUser = std::move(character);

  choices->DestroyChildren();
  content->SetActive(false);
  // After a battle it is the results that show the character, once this window has closed.
  if (const Ref<Page_Draft> page = FindInScene<Page_Draft>()) page->StartRoutine(page->Output(true));
}

Routine ShowDraftChoices::RerollDraftChoicesCor() {
  const Answer answer =
      co_await WebApi::Post("draft_reroll_choices", {{"draft_id", draft_id}}, WebApi::kTimeout);
  if (answer) Log::Info("{}", answer.text);
  const std::optional<DraftChoices> offer = WebApi::Read<DraftChoices>(answer);
  if (offer && !offer->choices.empty() && content->IsActive()) {
    Output(*offer, false);
  } else {
    // `Output` enables the button itself when a new offer arrives. Here it is not called, so the
    // button must be enabled directly to allow another try.
    reroll->Enable();
  }
}

}  // namespace tharn
