/*
 * Makes the small parts of the results: the cells of the stage track, the templates for stars,
 * achievements, skill tallies and pets, and the two entrance animations. The builders of templates
 * fill a root that is given to them, and where the piece has a row component they put it on that
 * root and wire its labels. AppearAfter and StampAfter both stretch one animation over wait and
 * fade together, so their keys are fractions of the whole and not seconds.
 */
#include "scenes/results/result_pieces.h"

#include "engine/render/draw_group.h"
#include "game/battle_ui/result_rows.h"
#include "scenes/kit/kit.h"
#include "scenes/sheet/glitter.h"

namespace tharn {
namespace {

using namespace kit;

constexpr float kFadeTime = 0.3f;
constexpr float kCellSize = 0.9f;

// The root keeps a fixed room of 2.2 in the grid, and only its child is animated. Scaling the
// child to 2.4 times its size therefore does not push the neighbouring stars about.
void BuildStar(Object& root) {
  constexpr float kStarSize = 2.2f;
  MakeBox(root, Flow::Stack, {.size = Extent{kStarSize, kStarSize}});
  Object& star = root.AddChild("Star");
  AddHalo(star, "Halo", Palette::Gold, kStarSize * 2);
  star.AddChild("Picture").Add<Image>(SpriteNamed("icon/star")).size = Vec2{kStarSize, kStarSize};
  StampAfter(star, 0.25f);
}

void BuildAchievement(Object& root) {
  MakeBox(root, Flow::Row, {.surface = Surface::Stripe, .gap = 0.3f});
  auto& row = root.Add<Achievement>();
  Picture(root, "icon/medal", {.size = Size::Slot});
  Object& words = Column(root, {.size = Size::Wide, .gap = 0});
  row.title = Heading(words, {}, {.align = Align::Left, .literal = true});
  row.description = Note(words, {}, {.align = Align::Left, .wrap = true, .literal = true});
  row.number = Text(root, {}, {.em = Type::Heading, .bold = true});
}

void BuildSkillTally(Object& root) {
  MakeBox(root, Flow::Row,
          {.surface = Surface::Stripe, .padding = Edges(0.08f, Space::Hair), .gap = 0.12f});
  auto& row = root.Add<UiSkillOutput>();
  row.spriteRenderer = Picture(root, {}, {.size = {0.62f, 0.62f}});
  Object& words = Column(root, {.size = Size::Wide, .gap = 0});
  row.title = Text(words, {}, {.align = Align::Left, .em = Type::Note, .bold = true});
  row.result = Text(words, {}, {.align = Align::Left, .em = Type::Note});
}

// No component is added, so nothing holds references to the parts. Code that fills a place has to
// look up the label and the child called "Icon" in the tree; keep that name and the single label.
void BuildPetPlace(Object& root) {
  MakeBox(root, Flow::Column, {.gap = Space::Tight});
  Text(root, {}, {.color = Palette::Experience, .bold = true});
  Stack(root, {.name = "Icon"}).SetLocalScale(1.7f);
}

}  // namespace

void AppearAfter(Object& object, float delay) {
  const float seconds = delay + kFadeTime;
  object.Add<DrawGroup>();
  // The opacity stays at 0 up to the first key. A delay of 0.3 gives 0.6 seconds in all and a
  // first key at 0.5; a delay of 0 puts that key at the very start.
  Animate(object, {.seconds = seconds, .opacity = {{delay / seconds, 0}, {1, 1}}});
}

void StampAfter(Object& object, float delay) {
  const float seconds = delay + kFadeTime;
  // For a delay of 0.25 the whole lasts 0.55 seconds and this is about 0.45. Until then the object
  // is enlarged but fully transparent; then it shrinks and fades in at once.
  const float start = delay / seconds;
  object.Add<DrawGroup>();
  Animate(object, {.seconds = seconds,
                   .scale = {{start, {2.4f, 2.4f}}, {1, {1, 1}, Ease::Overshoot}},
                   .opacity = {{start, 0}, {1, 1, Ease::Out}}});
}

// No mark is switched off here, be it the question mark, arrow, tick or the frame of the next
// stage. Whoever fills the cell must hide those that do not apply.
StageOutput& BuildStageCell(Object& track, int place) {
  // Wider than the cell itself, so that names and results may reach a little into the gaps of the
  // track.
  const Extent line{kCellSize + Space::Tight, 0.3f};
  Object& column = Column(track, {.name = "Cell", .size = Extent{kCellSize, kFit}, .gap = 0.04f});
  auto& cell = column.Add<StageOutput>();
  cell.nameText = Heading(column, {}, {.size = line, .em = Type::Tiny});

  Object& socket = Stack(column, {.size = Extent{kCellSize, kCellSize}});
  cell.reveal = AddHalo(socket, "Reveal", Palette::Gold.WithAlpha(0.6f), 1.7f);
  Object& face = Stack(socket, {.size = Size::Full, .surface = Surface::Slot, .padding = 0.05f});
  cell.stage = face.Get<Image>();
  cell.enemyIcon = Picture(face, {}, {.size = Size::Full});
  cell.unknownMark = Title(face, "?", {.color = Palette::Faint, .em = 0.5f}).Self();
  cell.nextMark = AddOverlay(socket, "Next", "kit/focus", 0.1f).Self();
  Pulse(*cell.nextMark);
  cell.tier = Text(socket, {},
                   {.pin = {Anchor::TopRight, {-0.04f, 0.04f}},
                    .color = Palette::Bad,
                    .em = Type::Note,
                    .bold = true,
                    .outlined = true});
  // Shifted out by its own width of 0.16, the arrow lies beyond the socket's right edge, in the
  // gap before the next cell.
  cell.arrow =
      Picture(socket, "kit/right",
              {.size = {0.16f, 0.16f}, .pin = {Anchor::Right, {0.16f, 0}}, .color = Palette::Good});

  cell.cleared =
      Stack(socket, {.name = "Cleared", .size = Extent{0.3f, 0.3f}, .pin = Anchor::BottomRight});
  // The tick is a child of the corner holder so that its stamp can scale it without touching the
  // holder's place.
  Object& tick = cell.cleared->AddChild("Tick");
  tick.Add<Image>(SpriteNamed("kit/tick")).size = Vec2{0.36f, 0.36f};
  // Each place waits 0.07 seconds longer than the one before: place 0 lands after 0.3, place 5
  // after 0.65.
  StampAfter(tick, 0.3f + 0.07f * static_cast<float>(place));

  cell.result = Text(column, {}, {.size = line, .em = 0.22f, .bold = true});
  return cell;
}

Template StarTemplate() { return {"Star", BuildStar}; }
Template AchievementTemplate() { return {"Achievement", BuildAchievement}; }
Template SkillTallyTemplate() { return {"Skill tally", BuildSkillTally}; }
Template PetPlaceTemplate() { return {"Pet", BuildPetPlace}; }

}  // namespace tharn
