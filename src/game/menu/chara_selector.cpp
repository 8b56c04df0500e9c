/*
 * Fills the tile of one skin and reports a tap on it through `chosen`. OnCreate connects the
 * button once, and the handler reads `charaName` when pressed, so Output can be called again with
 * another skin.
 */
#include "game/menu/chara_selector.h"

#include "base/strings.h"
#include "engine/render/image.h"
#include "engine/text/label.h"
#include "engine/ui/controls.h"
#include "game/assets/skin_loader.h"
#include "game/data/starter_skills.h"
#include "game/localisation/texts.h"

namespace tharn {
namespace {

constexpr float kDeafSeconds = 0.5f;

std::string AffinityLine(std::string_view skin) {
  const Texts& texts = Texts::Instance();
  const std::string_view affinity = GetAffinity(skin);
  // Any affinity other than magic and physical is drawn in yellow.
  const char* color = affinity == "magic" ? "#04AEFF" : affinity == "physical" ? "orange" : "yellow";
  return Fill("{0}: <color={1}><b>{2}</b></color>", texts.affinity, color,
              texts.skillType(affinity));
}

}  // namespace

void CharaSelector::OnCreate() {
  button->clicked.Connect(Ref(this), [this] { chosen.Emit(charaName); });
}

void CharaSelector::Output(std::string name, bool startScreen) {
  Self().name = charaName = std::move(name);
  // Only the caption differs for this skin. The pictures, the skills and the emitted name all keep
  // "Uruk".
  skinName->text = charaName == "Uruk" ? "Orvagor" : charaName;
  skill->text = AffinityLine(charaName);
  skill->SetActive(!startScreen);

  const SkinLoader& pictures = SkinLoader::Instance();
  front->sprite = pictures.SheetPicture(charaName);
  const auto skills = StarterSkills(charaName);
  // Relies on StarterSkills giving no more than the four that `skillIcons` can hold.
  for (size_t i = 0; i < skills.size(); ++i) skillIcons[i]->sprite = pictures.SkillPicture(skills[i]);

  button->interactable = false;
  CallLater("DelayedActivateCollider", kDeafSeconds, [this] { button->interactable = true; });
}

}  // namespace tharn
