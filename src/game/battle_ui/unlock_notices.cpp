/*
 * Picks the one notice to show after a game. A lost game outside "survivor" mode can bring only
 * the pointer tip, and only until that has been shown; any other game goes through tips, then
 * slots, then modes. Each hit overwrites `last_`, so the order is a ranking: a mode beats a slot,
 * and a slot beats a tip. The milestones come from the `Cst` tables.
 */
#include "game/battle_ui/unlock_notices.h"

#include "base/strings.h"
#include "engine/platform/preferences.h"
#include "engine/scene/world.h"
#include "game/data/cst.h"
#include "game/data/user_data.h"
#include "game/localisation/texts.h"

namespace tharn {
namespace {

constexpr int kFreeDraftTickets = 3;
constexpr const char* kPointerTipShown = "MobilePointerShown";

struct ModeUnlock {
  const char* key;
  const char* mode;
  const char* action;
  // A pointer to member, so the table stays constant and the text is read from the `Texts`
  // instance when the notice is built.
  std::string Texts::* news;
};

constexpr ModeUnlock kModes[] = {
    {"Draft", "draft", "MoveAndStartDraft", &Texts::unlockedDraft1},
    {"Survival", "survival", "StartGame", &Texts::unlockedSurvival1},
    {"Worldboss", "worldboss", "StartGame", &Texts::unlockedWorldboss1},
    {"Competitive", "competitive", "StartLadderSearch", &Texts::unlockedCompetitive1},
    {"Arena", "arena", "StartGame", &Texts::unlockedArena1},
};

class UnlockCheck {
 public:
  UnlockCheck(const UserData& account, const FinishedGame& game) : account_(account), game_(game) {}

  std::optional<UnlockNotice> Run() {
    if (!game_.won && !IsRun()) {
      if (preferences_.GetInt(kPointerTipShown) != 1) PointerTip();
    } else {
      CheckTips();
      CheckSlots();
      CheckModes();
    }
    return last_;
  }

 private:
  using Milestones = OrderedMap<std::string, int>;

  bool IsRun() const { return game_.mode == "survivor"; }

  // Looks the key up in the table for the mode played and wants an exact match, with the number of
  // runs or with `tharn`. "Crits" is 3 outside runs, so it is due at tharn 3 and no longer at 4. A
  // key that the table lacks is never due.
  bool IsAt(const char* key, const Milestones& runs, const Milestones& tharns) const {
    const int* milestone = (IsRun() ? runs : tharns).Find(key);
    return milestone && *milestone == (IsRun() ? account_.num_survivor_games : account_.tharn);
  }

  void Tip(std::string text) { last_ = {.title = std::move(text), .isTip = true}; }

  void Notice(const std::string& news, std::string details) {
    last_ = {.title = Rng().Pick(texts_.congratsDialog) + news, .details = std::move(details)};
  }

  void PointerTip() {
    Tip(texts_.didYouKnowPointer);
    preferences_.SetInt(kPointerTipShown, 1);
  }

  void CheckTips() {
    const auto isDue = [this](const char* key) {
      return IsAt(key, Cst::didYouKnowSurvivor, Cst::didYouKnow);
    };
    const bool fullAuto = preferences_.GetInt("FullAuto") != 0;
    if (fullAuto && isDue("MobilePointer")) PointerTip();
    if (fullAuto && isDue("FullAuto")) Tip(texts_.didYouKnowFullAuto);
    if (isDue("Teleport")) {
      Tip(game_.usesJoystick ? texts_.didYouKnowDoubleTap2 : texts_.didYouKnowDoubleTap1);
    }
    if (isDue("StayPressed")) Tip(texts_.didYouKnowStayPressed);
    if (isDue("Crits")) Tip(texts_.didYouKnowCrits);
    if (isDue("MoveSkills")) Tip(texts_.didYouKnowMoveSkills);
  }

  bool HasJustUnlocked(const char* key) const {
    return IsAt(key, Cst::levelsThatUnlockSomething, Cst::tharnsThatUnlockSomething);
  }

  void CheckSlots() {
    if (HasJustUnlocked("Ultimate")) Notice(texts_.unlockedUltimate1, texts_.unlockedUltimate2);
    if (HasJustUnlocked("ComboBreaker")) Notice(texts_.unlockedBreaker1, texts_.unlockedBreaker2);
    if (game_.reward == "slot") Notice(texts_.unlockedSlot1, texts_.unlockedSlot2);
  }

  void CheckModes() {
    for (const ModeUnlock& unlock : kModes) {
      const std::string announced = std::string("Unlocked") + unlock.key;
      // A run goes by the level reached, other games by the exact tharn. Each key in `kModes`
      // needs an entry in the level table, because the result is dereferenced directly. At level
      // 22 with nothing announced yet, Survival (20), Worldboss (5), Competitive (10) and Arena
      // (15) are all marked, and Arena's notice is the one kept.
      const bool reached = IsRun()
                               ? account_.level >= *Cst::levelsThatUnlockSomething.Find(unlock.key)
                               : HasJustUnlocked(unlock.key);
      if (!reached || preferences_.GetInt(announced) == 1) continue;

      preferences_.SetInt(announced, 1);
      // The Draft row has to stay first in `kModes`: it is recognised by its text, and it alone
      // has details.
      const bool isDraft = unlock.news == kModes[0].news;
      Notice(Fill(texts_.*unlock.news, kFreeDraftTickets), isDraft ? texts_.unlockedDraft2 : "");
      // Set after `Notice`, which replaces the whole of `last_` and would wipe them.
      last_->mode = unlock.mode;
      last_->action = unlock.action;
    }
  }

  const UserData& account_;
  const FinishedGame& game_;
  const Texts& texts_ = Texts::Instance();
  Preferences& preferences_ = Use<Preferences>();
  std::optional<UnlockNotice> last_;
};

}  // namespace

std::optional<UnlockNotice> CheckUnlocks(const UserData& account, const FinishedGame& game) {
  return UnlockCheck(account, game).Run();
}

}  // namespace tharn
