/*
 * Fills the skill card and closes it again when it serves as a tooltip. ShowDetails stores the
 * skill, settles whose account it is read for, lists the mods where they apply, lets a short-lived
 * CardWriter fill the labels, and last plays a reveal if asked. For a choice, the CardWriter's
 * constructor first works out the skill and collects its changes, because the Write methods look
 * up their figures there to highlight them. StayWith and OnFrame then decide when a tooltip hides
 * itself.
 */
#include "game/sheet/show_skill_details.h"

#include <algorithm>

#include "base/lists.h"
#include "base/strings.h"
#include "engine/input/pointer.h"
#include "engine/physics/collider.h"
#include "engine/platform/device.h"
#include "engine/platform/preferences.h"
#include "engine/render/image.h"
#include "engine/scene/world.h"
#include "engine/text/label.h"
#include "game/assets/skin_loader.h"
#include "game/battle_ui/ui.h"
#include "game/data/cst_looks.h"
#include "game/data/prices.h"
#include "game/data/tools.h"
#include "game/data/user_data.h"
#include "game/localisation/texts.h"
#include "game/menu/on_click.h"
#include "game/sheet/item_wording.h"
#include "game/sheet/mod_output.h"
#include "game/sheet/session.h"
#include "game/sheet/show_player.h"
#include "game/skills/skill.h"
#include "game/units/player.h"

namespace tharn {
namespace {

// A card that appears in the middle of a fight must not be picked by a click meant for the fight.
constexpr float kDeafSeconds = 0.85f;
// Time for the pointer to cross from the icon to the card.
constexpr float kLingerSeconds = 0.15f;

// Types outside this list, such as "attack" or "physical", steer the card's figures and tint but
// are not printed. The printed order is that of the skill's own types, not of this list.
constexpr auto kListedTypes = Cst::Names("heal", "ice", "fire", "electric", "cut", "force", "buff",
                                         "movement", "projectile", "drop");
constexpr Color kPhysicalTint = Color::Hex(0xD0552B);
constexpr Color kMagicTint = Color::Hex(0x5A6BE8);
constexpr Color kBuffTint = Color::Hex(0x3FA66B);

// Mastery 2 gives the first word, mastery 8 the last one with its plus sign, and anything higher
// stays at that last word. Below 2 there is no word, which also keeps the index from going
// negative.
std::string RarityWord(int mastery, const Texts& texts) {
  if (mastery < 2) return {};
  const std::array words{texts.uncommon, texts.rare,    texts.epic,         texts.legendary,
                         texts.heroic,   texts.astrine, texts.astrine + "+"};
  return words[std::min(mastery - 2, Count(words) - 1)];
}

std::string ColoredIfAny(const std::string& text, const char* color) {
  return color ? Colored(text, color) : text;
}

// Writes one skill on a card.
class CardWriter {
 public:
  // Holds references to the card, the options and the account, so it must not outlive the call
  // that made it. For a choice it changes the skill itself: variables, values and description are
  // all worked out again before anything is written.
  CardWriter(ShowSkillDetails& card, const SkillCardOptions& options, const UserData& user)
      : card_(card), skill_(*card.skill), options_(options), user_(user) {
    // Leaves the changes empty, so that on an ordinary card no figure is highlighted and no
    // earlier value appears.
    if (!options.isSkillChoice) return;
    skill_.SkillVariables(&user, {.modData = mod_});
    skill_.UpdateValues(&user, true);
    // A first-level skill without a mod has nothing to be compared with, and a reshaped one is
    // shown without marks.
    const bool compares = !options.reshaped && (mod_ || skill_.trueMastery > 1);
    if (compares) {
      changes_ =
          Tools::BeforeAfterLevelup(skill_, user, mod_, texts_, detailed_, skill_.Context(&user));
    }
    // A line is marked as new by its wording, so it must be worded as the comparison words it.
    skill_.BuildDescription({.showsMod = mod_ && !compares,
                             .isSkillChoice = true,
                             .completelyHideDetails = brief_ && !compares});
  }

  void Write() {
    WritePicture();
    WriteHeader();
    WriteTypes();
    WriteMainStat();
    WriteCooldown();
    WriteFinePrint();
    WriteDescription();
  }

 private:
  // The colour for whatever is new: by the mod's tier if one is on offer, otherwise by the skill's
  // mastery.
  const char* Highlight() const {
    return mod_ ? Cst::MOD_COLOR[mod_->tier] : Cst::MASTERY_COLOR[skill_.mastery];
  }
  // Null means no colour. The slot colours stay off in a choice, where colour is kept for what
  // changes.
  const char* UltimateColor() const {
    return !options_.isSkillChoice && skill_.isUltimate() ? "yellow" : nullptr;
  }
  const char* BreakerColor() const {
    return !options_.isSkillChoice && skill_.isComboBreaker() ? "orange" : nullptr;
  }
  const char* SlotColor() const { return skill_.isUltimate() ? UltimateColor() : BreakerColor(); }
  std::string Number(float value) const {
    return Tools::NiceNumberString(value, detailed_ ? 10 : 2);
  }

  // The highlight of a changed value takes precedence over the colour passed in.
  std::string Marked(const std::string& text, const char* key, const char* otherColor) const {
    return ColoredIfAny(text, changes_.Contains(key) ? Highlight() : otherColor);
  }

  // In brackets, for an upgrade that changes the value.
  std::string Before(const char* key, auto word) const {
    // A mod on offer or a new skill shows no earlier value, even if the comparison found one. The
    // comparison keeps values as text, so the old one is parsed and then worded by the caller like
    // the new one; text that is no number counts as 0.
    const ValueChange* change = changes_.Find(key);
    if (!change || mod_ || skill_.isNewSkill) return {};
    return "(" + word(static_cast<float>(ParseNumber(change->before).value_or(0))) + ")";
  }

  // An empty value hides the whole row. The default for the last argument wipes an earlier value
  // left from the previous skill on the same card.
  static void Show(ShowSkillDetails::Figure& figure, std::string value, std::string before = {}) {
    figure.row->SetActive(!value.empty());
    figure.value->text = std::move(value);
    figure.before->text = std::move(before);
  }

  // A figure of the stat line, in the slot's colour if it has one and closed either way; a change
  // wraps the whole in the highlight.
  void ShowFigure(ShowSkillDetails::Figure& figure, const std::string& value, const char* key,
                  const char* color) const {
    Show(figure, Marked(Opened(color) + value + "</color>", key, nullptr),
         Before(key, [this](float before) { return Number(before); }));
  }

  static std::string Opened(const char* color) {
    return color ? Fill("<color={0}>", color) : std::string();
  }

  void WritePicture() {
    card_.icon->sprite = SkinLoader::Instance().SkillPicture(skill_.Name());
    // The order matters for skills of several types: a buff that is also magic gets the buff's
    // tint, which is also the fallback for skills with none of the three.
    card_.background->color = skill_.HasType("buff")       ? kBuffTint
                              : skill_.HasType("physical") ? kPhysicalTint
                              : skill_.HasType("magic")    ? kMagicTint
                                                           : kBuffTint;
    card_.title->text = texts_.skillTitle(skill_.Name());
    card_.title->gradient =
        Tools::CreateVertexGradient(mod_ ? "white" : Cst::MASTERY_COLOR[skill_.mastery]);
    const std::string instances = Fill("<size=200>x</size>{0}", skill_.finalNumberOfInstances);
    // A single instance is not worth a mark: 1 leaves the label blank, 3 prints an x and a 3.
    card_.instances->text = skill_.finalNumberOfInstances > 1
                                ? Marked(instances, "finalNumberOfInstances", BreakerColor())
                                : "";
  }

  void WriteHeader() {
    Label& header = *card_.upgrade;
    header.SetActive(options_.isSkillChoice);
    if (!options_.isSkillChoice) return;
    header.gradient = Tools::CreateVertexGradient(Highlight());
    // The order of the cases matters. A mod on offer comes before everything else, and a new skill
    // that starts above the first level is caught before the plain "new skill" case. In a fight,
    // an upgrade without a mod also gets that plain header.
    if (mod_) {
      header.text = GetModDetails(*mod_, skill_, texts_, 80, "grey", -1);
    } else if (skill_.isNewSkill && skill_.trueMastery > 1) {
      // The number counts the levels above the first, so a new skill with a true mastery of 3 is
      // headed "+2".
      header.text = Fill("{0} +{1}", texts_.newSkill, skill_.trueMastery - 1);
      header.gradient = Tools::CreateVertexGradient(Cst::MASTERY_COLOR[skill_.trueMastery]);
    } else if (skill_.isNewSkill || skill_.trueMastery < 2 || card_.inGame) {
      header.text = texts_.newSkill;
      header.gradient = Cst::WHITE_GRADIENT;
    } else {
      header.text = UpgradeHeader();
    }
  }

  std::string UpgradeHeader() const {
    std::string text = Fill(texts_.rareMastery, RarityWord(skill_.mastery, texts_)) + " " +
                       Tools::Roman(skill_.mastery);
    // The printed number is one more than the bonus: an extra bonus of 1 reads "+2".
    if (options_.extraBonus > 0) text += Fill(" <b>+{0}</b>", options_.extraBonus + 1);
    // The remark is only for the session's own account, which is recognised by being the same
    // object, not by its id.
    if (skill_.trueMastery == Cst::MAX_MASTERY_FOR_RESHAPE && skill_.Name() != "Teleport" &&
        &user_ == SessionUser().get()) {
      text += "\n(" + texts_.cantReshape + ")";
    }
    return text;
  }

  void WriteTypes() {
    const auto delay = [](float seconds) { return Tools::SecondsToMinutes(seconds, 3); };
    std::vector<std::string> entries;
    for (const auto& type : skill_.types) {
      if (!Contains(kListedTypes, type)) continue;
      // The reference is used only within this turn of the loop, since the next emplace_back may
      // move the entries.
      std::string& entry = entries.emplace_back(texts_.skillType(type));
      if (type != "drop") continue;
      entry += " " + Marked(delay(skill_.finalTimeToActivation), "finalTimeToActivation", nullptr);
      const std::string before = Before("finalTimeToActivation", delay);
      if (!before.empty()) entry += " " + Colored(before, "grey");
    }
    // The short card drops the types unless details are switched on. A drop keeps the line even
    // then, because its delay is printed there and nowhere else on the card.
    card_.types->text = !brief_ || detailed_ || skill_.HasType("drop") ? Join(entries, " - ") : "";
  }

  void WriteMainStat() {
    ShowSkillDetails::Figure& figure = card_.mainStat;
    const auto name = [&](const char* picture, const std::string& text) {
      figure.icon->sprite = SpriteNamed(picture);
      figure.name->text = Tools::Ucfirst(text);
    };
    // The card has one main figure, so the first match wins: a skill that both attacks and heals
    // shows its damage. A skill with none of the three types hides the row.
    if (skill_.HasType("attack")) {
      name("icon/damage", texts_.damage);
      ShowFigure(figure, Number(skill_.damage), "damage", SlotColor());
    } else if (skill_.HasType("heal")) {
      name("icon/heal", texts_.heal);
      ShowFigure(figure, Number(skill_.heal), "heal", UltimateColor());
    } else if (skill_.HasType("buff")) {
      name("icon/defense", texts_.duration);
      ShowFigure(figure, Tools::SecondsToMinutes(skill_.duration, 10), "duration", UltimateColor());
    } else {
      Show(figure, "");
    }
  }

  void WriteCooldown() {
    const auto time = [](float seconds) { return Tools::SecondsToMinutes(seconds, 20); };
    // A choice comes first, so that ultimates, combo breakers and autocasts show their plain
    // cooldown there, with any change marked.
    if (options_.isSkillChoice) {
      Show(card_.cd, Marked(time(skill_.cooldown), "cooldown", nullptr), Before("cooldown", time));
    } else if (skill_.isUltimate() || skill_.isComboBreaker()) {
      // These two slots get a dash instead of a time.
      Show(card_.cd, "<color=green>- </color>");
    } else if (skill_.autocast && !skill_.HasType("buff")) {
      // The colour tells whether the skill sits in an autocast slot, orange, or is only set to
      // autocast elsewhere, yellow.
      const bool inAutocastSlot = skill_.slotEquipped >= Cst::FIRST_AUTOCAST_SLOT;
      Show(card_.cd,
           Colored(time(skill_.CooldownForAutocasts()), inAutocastSlot ? "orange" : "yellow"));
    } else {
      Show(card_.cd, time(skill_.cooldown));
    }
  }

  // What only players who ask for details, or who choose a mod, get to see.
  void WriteFinePrint() {
    // The card is reused from skill to skill, so all three rows are hidden first; the conditions
    // below bring back only those that apply.
    for (ShowSkillDetails::Figure* figure : {&card_.castTime, &card_.range, &card_.aoe}) {
      Show(*figure, "");
    }
    const bool wanted = detailed_ || mod_;
    if (wanted) {
      const std::string time =
          skill_.castTime == 0 ? "-" : Tools::SecondsToMinutes(skill_.castTime, 3);
      const char* color = changes_.Contains("castTime") ? Highlight() : UltimateColor();
      Show(card_.castTime, Opened(color) + time + "</color>");
    }
    const bool hasRange = !skill_.HasType("buff") && !skill_.HasType("360") && !skill_.IsMelee();
    // A movement skill shows its range without the detailed setting too, unless the card is the
    // short one.
    if (hasRange && (wanted || (!brief_ && skill_.HasType("movement")))) {
      ShowFigure(card_.range, Number(skill_.range), "range", SlotColor());
    }
    if (wanted && skill_.aoe > 0) {
      Show(card_.aoe, Marked(Number(skill_.aoe), "aoe", SlotColor()),
           Before("aoe", [this](float before) { return Number(before); }));
    }
  }

  // The marks go into the skill's own lines, which keep them until the skill words itself again.
  void WriteDescription() {
    std::vector<std::string>& lines = skill_.descriptions;
    for (std::string& line : lines) {
      // The comparison holds the new wording of a line in full, so the match must be made before
      // any colour tag is put around the line.
      const auto says = [&](const auto& change) { return change.second.after == line; };
      if (!skill_.isNewSkill && FindIf(changes_, says)) line = Colored(line, Highlight());
      const bool breaksCombos =
          HasText(line, "Stun") || HasText(line, "Knockback") || HasText(line, "Breaks");
      // A line marked on an earlier showing keeps its one mark.
      const bool marked = line.starts_with("<color=orange>");
      if (skill_.isComboBreaker() && breaksCombos && !marked) line = Colored(line, "orange");
    }
    card_.description->text = Join(lines, "\n\n");
    // In a choice the label stays active even without text.
    card_.description->SetActive(!lines.empty() || options_.isSkillChoice);
  }

  ShowSkillDetails& card_;
  Skill& skill_;
  const SkillCardOptions& options_;
  const UserData& user_;
  const Texts& texts_ = Texts::Instance();
  const ModData* mod_ = options_.modData;
  const bool detailed_ = Use<Preferences>().GetString("DetailedSkills") == "true";
  // Members are initialised in the order of their declaration, so this one must stay below the
  // options and the mod it reads. A mod on offer always gets the full card.
  const bool brief_ = options_.completelyHideDetails && !mod_;
  // Keyed by the name of the value, such as "damage" or "cooldown". It stays empty unless the
  // constructor made a comparison.
  OrderedMap<std::string, ValueChange> changes_;
};

// An index of `revealAnims`, or -1.
int Grandeur(const SkillCardOptions& options, int mastery) {
  if (options.extraBonus >= 1) return 2;
  const ModData* mod = options.modData;
  if (!mod) return Clamp(mastery - 2, 0, 2);
  if (mod->tier == 1) return 0;
  if (mod->chosen == "special" || mod->chosen == "instances") return 2;
  return mod->tier >= 2 ? 1 : -1;
}

}  // namespace

void ShowSkillDetails::ShowDetails(Skill& thisSkill, const SkillCardOptions& options) {
  // The skill and, in a fight, its caster must be set before Owner is asked, because Owner may
  // fall back on the caster's account.
  skill = thisSkill;
  isSkillChoice_ = options.isSkillChoice;
  selectedAnim->SetActive(false);
  if (const Ref<Ui> hud = inGame ? FindInScene<Ui>() : nullptr) skill->caster = hud->player;
  const std::shared_ptr<UserData> owner = Owner();

  mods->SetActive(false);
  // Mods are listed only on the sheet of a real account, not in a fight, a choice or a draft.
  if (!inGame && !options.isSkillChoice && owner->draft_id == -1) OutputMods(*owner);
  CardWriter(*this, options, *owner).Write();
  OutputReveal(options);
}

std::shared_ptr<UserData> ShowSkillDetails::Owner() const {
  if (user) return user;
  const std::shared_ptr<UserData> casters = skill->caster ? skill->caster->user : nullptr;
  // An account with id 0 does not count as the caster's own, and the session's is used instead.
  return casters && casters->id != 0 ? casters : SessionUser();
}

void ShowSkillDetails::OutputMods(const UserData& owner) {
  const Ref<ShowPlayer> sheet = Self().FindInParents<ShowPlayer>();
  // A card outside any sheet counts as editable.
  const bool readOnly = sheet && sheet->isForInspects;
  const auto describe = [&](const ModData& mod, int maxChara) {
    return GetModDetails(mod, *skill, Texts::Instance(), 85, "#C3C3C3", maxChara);
  };
  const auto newLine = [&]() -> ModOutput& {
    return Instantiate<ModOutput>(ModOutputPrefab, {modsList});
  };
  // The lines of the previous skill must go first, or the new ones would be added below them.
  modsList->DestroyChildren();

  // Sorts a copy, so the order of the mods in the skill itself is left alone.
  std::vector<ModData> own = skill->dbMods;
  std::ranges::stable_sort(own, {}, &ModData::mod_index);
  for (const ModData& mod : own) {
    ModOutput& line = newLine();
    line.Output(describe(mod, 20), mod.id, Cst::PRICE_REROLL_MOD,
                owner.gold > Cst::PRICE_REROLL_MOD, mod.tier);
    line.reroll->SetActive(!readOnly);
  }

  // Places left once the skill's own mods are listed. With a cap of 5, for example, 3 own mods
  // leave room for 2 lent by items; the max keeps a skill above the cap from giving a negative
  // size.
  const int room = std::max(0, Cst::MAX_SKILLMODS - Count(own));
  std::vector<ModData> lent = skill->itemMods;
  // The highest tiers come first, so the cut below drops the weakest lent mods.
  std::ranges::stable_sort(lent, std::greater(), &ModData::tier);
  lent.resize(std::min(Count(lent), room));
  for (const ModData& mod : lent) newLine().Output(describe(mod, 25), mod.tier);

  // Lent mods do not use up places here: a new one can be bought as long as the skill's own mods
  // are below the cap.
  buyNewMod->SetActive(room > 0 && !readOnly);
  if (buyNewMod->IsActive()) {
    const int price = skill->ModPrice();
    price > owner.gold ? buyNewMod->Disable() : buyNewMod->Enable();
    buyNewMod->variation2 = ToText(price);
    buyNewMod->title->text = WithThousands(price, Use<Device>().digits);
    buyNewMod->variation3 = ToText(skill->id);
  }
  // The section disappears only for a reader who can change nothing and has no mods to look at.
  mods->SetActive(!readOnly || !own.empty() || !lent.empty());
}

void ShowSkillDetails::OutputReveal(const SkillCardOptions& options) {
  // Clears the last reveal even when this showing asks for none.
  lootAnimSpot->DestroyChildren();
  const int grandeur = options.withAnim ? Grandeur(options, skill->mastery) : -1;
  if (grandeur >= 0) Instantiate(revealAnims[grandeur], {lootAnimSpot});
}

void ShowSkillDetails::StayWith(Object& hovered) {
  hovered_ = hovered;
  follows_ = true;
  awayFor_ = 0;
}

void ShowSkillDetails::OnShow() {
  if (inGame || isSkillChoice_) StartRoutine(DelayedActivateCollider());
}

void ShowSkillDetails::OnHide() { follows_ = false; }

void ShowSkillDetails::OnFrame() {
  if (!follows_) return;
  const Ref<Object> under = Use<Pointer>().Hovered();
  // The card itself holds the tooltip open only while its mods are showing, since they bring the
  // buttons to be reached.
  const bool stays = under && (under == hovered_ || (mods->IsActive() && under->IsWithin(Self())));
  // Coming back resets the count, so only an unbroken absence closes the card. With frames of 0.1
  // seconds it survives the first frame away and closes on the second, at 0.2.
  awayFor_ = stays ? 0 : awayFor_ + RealDeltaTime();
  if (awayFor_ > kLingerSeconds || !hovered_) SetActive(false);
}

Routine ShowSkillDetails::DelayedActivateCollider() {
  myCollider->SetEnabled(false);
  co_await RealSeconds(kDeafSeconds);
  myCollider->SetEnabled(true);
}

}  // namespace tharn
