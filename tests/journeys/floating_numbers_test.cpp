// The numbers that rise from hits and heals, read in the thick of a fight.
#include <gmock/gmock.h>

#include "engine/animation/animator.h"
#include "engine/render/draw_group.h"
#include "engine/text/label.h"
#include "game/battle_ui/damage_done.h"
#include "game/battle_ui/heal_done.h"
#include "support/game/staged_fight.h"

namespace tharn {
namespace {

// How much of a text a player sees, with what fades it above it.
float Opacity(const Label& label) {
  float opacity = label.opacity;
  for (Ref<Object> object = label.Self(); object; object = object->Parent()) {
    if (const Ref<DrawGroup> group = object->Get<DrawGroup>()) opacity *= group->opacity;
  }
  return opacity;
}

// The numbers that can be read now: shown, past their first swell and not yet faded.
std::vector<Rect> ReadableNumbers(Gamer& gamer) {
  std::vector<Ref<Label>> labels;
  for (const Ref<DamageDone>& number : gamer.world.FindAll<DamageDone>()) {
    labels.push_back(number->text);
  }
  for (const Ref<HealDone>& number : gamer.world.FindAll<HealDone>()) {
    labels.push_back(number->text);
  }
  std::vector<Rect> readable;
  for (const Ref<Label>& label : labels) {
    const Ref<Animator> motion = label->Get<Animator>();
    if (!label->IsEnabled() || label->text.empty() || motion->Progress() < 0.3f) continue;
    if (Opacity(*label) > 0.5f) readable.push_back(label->Bounds());
  }
  return readable;
}

// Two areas that share more than an edge.
bool Cover(const Rect& a, const Rect& b) {
  constexpr float kEdge = 0.05f;
  return std::min(a.max.x, b.max.x) - std::max(a.min.x, b.min.x) > kEdge &&
         std::min(a.max.y, b.max.y) - std::max(a.min.y, b.min.y) > kEdge;
}

// Two players and their skills against a crowd that cannot die, so that hits come in bursts on the
// same spots: each number that can be read is clear of every other.
TEST(FloatingNumbers, StayClearOfEachOtherInAHeavyFight) {
  Party party;
  Gamer& host = NewFighter(party, "Isolde");
  Gamer& guest = NewFighter(party, "Brannoch", "pointer", "Alaric");
  StartEmptyBattle(party, host, {&guest});
  StartHeavyFight({&host, &guest});
  party.Run(2);

  int seen = 0;
  int covered = 0;
  for (int look = 0; look < 40; ++look) {
    party.Run(0.1f);
    for (Gamer* gamer : {&host, &guest}) {
      const std::vector<Rect> numbers = ReadableNumbers(*gamer);
      seen += static_cast<int>(numbers.size());
      for (size_t i = 0; i < numbers.size(); ++i) {
        for (size_t j = i + 1; j < numbers.size(); ++j) covered += Cover(numbers[i], numbers[j]);
      }
    }
  }
  EXPECT_GT(seen, 100);
  EXPECT_EQ(covered, 0);
}

}  // namespace
}  // namespace tharn
