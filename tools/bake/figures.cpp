/*
 * Turns a skin's rigs into sequences and the pieces those show, and paints nothing itself.
 * AddFigure walks through rigs, animations, facings and frames; StanceOf reads each frame, and
 * SpriteFor adds its piece to the commission unless one of that name is already there. Sequences
 * refer to pieces by name alone, which lets several animations play the same drawing.
 */
#include "bake/figures.h"

#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>

namespace tharn::bake {
namespace {

// One drawing of a figure. A rig writes it as a frame of the animation's pose, or as [pose, frame,
// lift].
struct Stance {
  std::string pose;
  int frame;
  int lift;  // pixels above the ground
};

// A list may leave out its third item, and the lift is then 0.
Stance StanceOf(const Node& animation, const Node& step) {
  if (!step.IsList()) return {animation["pose"].Text(), step.Whole(), 0};
  return {step.Item(0).Text(), step.Item(1).Whole(), step.Item(2).Whole(0)};
}

// The index in kFacings is the number handed on as "direction": "N" gives 2. An unknown name
// throws.
int DirectionOf(const std::string& facing) {
  const auto found = std::ranges::find(kFacings, facing);
  if (found == kFacings.end())
    throw std::runtime_error(fmt::format("there is no facing \"{}\"", facing));
  return int(found - kFacings.begin());
}

// Animations share their drawings, so each is painted only for the first that asks.
std::string SpriteFor(Commission& commission, const std::string& skin, const Node& figure,
                      const Stance& stance, int direction) {
  // Skin "guard", pose "run", direction 2, frame 3 and lift 8 give "guard/runN3+8"; on the ground
  // the "+8" is left out.
  std::string name = fmt::format("{}/{}{}{}", skin, stance.pose, kFacings[direction], stance.frame);
  if (stance.lift != 0) name += fmt::format("+{}", stance.lift);
  if (std::ranges::count(commission.pieces, name, &Commission::Piece::name) > 0) return name;

  // The lift changes sign because y points down: 8 pixels up becomes -8.
  const Node posed = figure.With({{"pose", Node::Of(stance.pose)},
                                  {"frame", Node::Of(float(stance.frame))},
                                  {"direction", Node::Of(float(direction))},
                                  {"lift", Node::Of(float(-stance.lift))}});
  commission.pieces.push_back({.name = name,
                               .picture = posed["look"],
                               .group = figure["group"].Text(skin),
                               .ppu = figure["density"].Number() * figure["scale"].Number(),
                               .trim = true});
  return name;
}

}  // namespace

void AddFigure(Commission& commission, const std::string& skin, const Node& figure,
               const Studio& studio) {
  for (const Node& rigName : figure["rigs"].Items()) {
    const Node rig = studio.Manifest()["rigs"][rigName.Text()];
    if (!rig) throw std::runtime_error(fmt::format("there is no rig \"{}\"", rigName.Text()));
    for (const auto& [name, animation] : rig.Members()) {
      const auto add = [&](const std::string& sequenceName, int direction) {
        Atlas::Sequence sequence{.name = fmt::format("figure/{}/{}", skin, sequenceName),
                                 .frames = {},
                                 .seconds = animation["seconds"].Number(),
                                 .loop = animation["loop"].Flag()};
        for (const Node& step : animation["frames"].Items()) {
          // Time follows the drawing's own frame number and not its place in the list, so frame 7
          // is at time 1 wherever it is played.
          const Stance stance = StanceOf(animation, step);
          // Keyframes in an animation's "with" run over the first eight frames of its pose.
          const Node moved = figure.With(animation["with"].Members()).AtTime(stance.frame / 7.0f);
          sequence.frames.push_back(SpriteFor(commission, skin, moved, stance, direction));
        }
        commission.sequences.push_back(std::move(sequence));
      };
      // An animation with a facing of its own becomes one sequence without a suffix; the others
      // get one for each facing, such as "runW".
      if (animation["facing"]) {
        add(name, DirectionOf(animation["facing"].Text()));
        continue;
      }
      for (int direction = 0; direction < int(kFacings.size()); ++direction) {
        add(fmt::format("{}{}", name, kFacings[direction]), direction);
      }
    }
  }
}

}  // namespace tharn::bake
