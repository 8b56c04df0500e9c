/*
 * Renders small scenes and compares single pixels with the expected colours. Most tests stack
 * squares on the origin and change one property at a time, so the colour there tells which one won
 * or how they blended. PixelAt redraws the world on each call, and the canvas test drives an SDL
 * software renderer instead. The particle tests at the end also count particles over stepped time.
 */
#include <SDL.h>

#include "engine/picture_test.h"
#include "engine/render/frame_builder.h"
#include "engine/render/particles.h"
#include "engine/render/sdl_canvas.h"

namespace tharn {
namespace {

using Drawing = PictureTest;

TEST_F(Drawing, LayerComesBeforeOrderAndOrderBeforeThePlaceInTheTree) {
  Image& red = Square(At({}), kRed);
  Image& blue = Square(At({}), kBlue, 0, "other");
  // Both have the same layer and order, so the later one in the tree lies on top.
  EXPECT_EQ(PixelAt({}), kBluePixel);
  ShiftOrders(red.Self(), 7);
  EXPECT_EQ(PixelAt({}), kRedPixel);

  Object& popup = At({});
  popup.Add<DrawGroup>().layer = 1;
  // Red still has an order 7 higher, but the popup's layer 1 is compared first.
  blue.Self().SetParent(popup);
  EXPECT_EQ(PixelAt({}), kBluePixel);
  EXPECT_EQ(DrawLayerOf(blue.Self()), 1);

  popup.SetActive(false);
  red.SetEnabled(false);
  EXPECT_EQ(PixelAt({}), kNothing);
}

TEST_F(Drawing, UnitsOfOneOrderSortByTheirFeet) {
  // The feet are the root's y and the picture hangs above them. Both bodies cover the origin, at y
  // = 1 and y = 0, so it is the feet that decide: -3 is lower and therefore in front of -1,
  // although red was made first.
  const auto unit = [&](float feet, float body, Color color) -> Image& {
    Object& root = At({0, feet});
    root.Add<DrawGroup>().sortByY = true;
    return Square(At({0, body}, root), color, 1);
  };
  unit(-3, 4, kRed);
  Image& far = unit(-1, 1, kBlue);
  EXPECT_EQ(PixelAt({}), kRedPixel);
  // Sorting by feet applies within one order; a higher order beats it.
  far.order = 6;
  EXPECT_EQ(PixelAt({}), kBluePixel);
}

TEST_F(Drawing, BatchingJoinsSpritesButNeverChangesThePicture) {
  for (int i = 0; i < 6; ++i) At({i * 3.f - 8, 0}).Add<Image>(atlas[i % 2 ? "white" : "other"]);
  FrameBuilder builder;
  // The six images alternate between two sprites. Drawn strictly in tree order they would need six
  // batches, so images must be moved past each other, which is allowed where it cannot be seen.
  EXPECT_EQ(builder.Build(world).Batches().size(), 2u);

  std::vector<Image*> pile;
  for (int i = 0; i < 200; ++i) {
    const auto any = [&](float range) { return world.random.Float(-0.5f, 0.5f) * range; };
    // The squares overlap heavily and differ in colour, so a wrong swap within an overlap changes
    // pixels.
    pile.push_back(
        &Square(At({any(20), any(10)}), Color::Bytes(i, 255 - i, 0), 1, i % 2 ? "white" : "other"));
  }
  const Bitmap mingled = TakeScreenshot(world);
  // With a single sprite there is no reason to reorder, so this second picture serves as the
  // reference. The comparison sits in EXPECT_TRUE because EXPECT_EQ would print both pixel lists
  // on failure.
  for (Image* image : pile) image->sprite = atlas["white"];
  EXPECT_TRUE(mingled.pixels == TakeScreenshot(world).pixels);
}

TEST_F(Drawing, TintOpacityAndGroupMultiplyAndAdditiveOnlyBrightens) {
  Object& group = At({});
  group.Add<DrawGroup>().opacity = 0.5f;
  // Group 0.5, alpha 0.8 and image 0.5 multiply to 0.2, and 0.2 of 255 is 51. The additive blue
  // that follows must leave this red as it is.
  Square(At({}, group), kRed.WithAlpha(0.8f)).opacity = 0.5f;
  // The centre lies on the edge between the two triangles, which must be drawn once.
  EXPECT_EQ(PixelAt({}), (Rgba{51, 0, 0, 255}));
  Square(At({}), kBlue).blend = Blend::Additive;
  EXPECT_EQ(PixelAt({}), (Rgba{51, 0, 255, 255}));
}

TEST_F(Drawing, FillsShowTheRightPart) {
  // The square spans -2 to 2, so a quarter from the left ends at x = -1, between the two probed
  // points. Round fills start at the top: 0.125 is 45 degrees, and (0.5, 1.5) lies at about 18
  // degrees clockwise while (1.5, 0.5) lies at about 72.
  const struct {
    FillFrom from;
    float fill;
    Vec2 shown, hidden;
  } cases[] = {
      {FillFrom::Left, 0.25f, {-1.2f, 0}, {-0.8f, 0}},
      {FillFrom::Right, 0.25f, {1.2f, 0}, {0.8f, 0}},
      {FillFrom::Bottom, 0.75f, {0, 0.8f}, {0, 1.2f}},
      {FillFrom::Top, 0.25f, {0, 1.2f}, {0, 0.8f}},
      {FillFrom::Clockwise, 0.125f, {0.5f, 1.5f}, {1.5f, 0.5f}},
      {FillFrom::Clockwise, 0.625f, {-0.5f, -1.5f}, {-1.5f, -0.5f}},
      {FillFrom::Anticlockwise, 0.125f, {-0.5f, 1.5f}, {0.5f, 1.5f}},
      {FillFrom::Anticlockwise, 0.875f, {1.5f, 0.5f}, {0.5f, 1.5f}},
  };
  Image& image = Square(At({}), kWhite);
  for (const auto& [from, fill, shown, hidden] : cases) {
    SCOPED_TRACE(testing::Message() << static_cast<int>(from) << " at " << fill);
    image.fillFrom = from;
    image.fill = fill;
    EXPECT_EQ(PixelAt(shown), kWhitePixel);
    EXPECT_EQ(PixelAt(hidden), kNothing);
  }
  // A fill that is not a number shows nothing, like an empty one.
  image.fill = NAN;
  EXPECT_EQ(PixelAt({}), kNothing);
}

TEST_F(Drawing, FlipsAndNegativeScalesMirror) {
  Image& image = Square(At({}), kWhite, 0, "halves");
  EXPECT_EQ(PixelAt({-1, 0}), kRedPixel);
  image.flipX = true;
  EXPECT_EQ(PixelAt({-1, 0}), kBluePixel);
  // The flip and the negative scale cancel out, so red is back on the left.
  image.Self().SetLocalScale({-1, 1});
  EXPECT_EQ(PixelAt({-1, 0}), kRedPixel);

  Image& pivoted = At({5, 1}).Add<Image>(atlas["other"]);
  pivoted.flipX = true;
  // The flip mirrors about the object's position, not the middle of the picture: unflipped, the
  // sprite would cover x 5 to 6, and flipped it covers 4 to 5.
  EXPECT_EQ(pivoted.Bounds(), (Rect{{4, 1}, {5, 2}}));
  EXPECT_EQ(PixelAt({4.5f, 1.5f}), kWhitePixel);
}

TEST_F(Drawing, NineSlicesKeepTheirBorderAndTilesRepeat) {
  Image& image = At({}).Add<Image>(atlas["frame"]);
  image.size = {16, 8};
  image.detailScale = 4;
  // The left edge is at x = -8, so this point is 0.7 inside it and still border. The next one is
  // 1.1 in from both the left and the top, and already past the corner.
  EXPECT_EQ(PixelAt({-7.3f, 0}), kRedPixel);
  EXPECT_EQ(PixelAt({-6.9f, 2.9f}), kGreenPixel);

  image.sprite = atlas["halves"];
  image.fit = Fit::Tile;
  image.size = {14, 8};
  // One stretched copy would be red at x = -4 and blue at x = 6. Finding the opposite shows that
  // the sprite repeats. The last point lies beyond the edge at x = 7.
  EXPECT_EQ(PixelAt({-4, 2}), kBluePixel);
  EXPECT_EQ(PixelAt({6, -2}), kRedPixel);
  EXPECT_EQ(PixelAt({7.5f, -2}), kNothing);
}

TEST_F(Drawing, ClipsIntersectAndCanBeEscaped) {
  Object& outer = At({});
  outer.Add<DrawGroup>().clip = {{-1, -5}, {1, 5}};
  Object& inner = At({}, outer);
  DrawGroup& group = inner.Add<DrawGroup>();
  group.clip = {{-5, -1}, {5, 1}};
  Square(inner, kWhite);
  // Checks the picture and IsClipped together, so that what is seen and what is reported as
  // clipped cannot drift apart.
  const auto expectShown = [&](Vec2 point, bool shown) {
    EXPECT_EQ(PixelAt(point), shown ? kWhitePixel : kNothing);
    EXPECT_NE(IsClipped(inner, point), shown);
  };
  // The outer clip limits x and the inner one y, each to 1 either way, so they share a square
  // around the origin. Escaping lifts the outer limit alone: (1.5, 0) appears, while (0, 1.5)
  // stays cut by the group's own clip.
  expectShown({0.5f, 0.5f}, true);
  expectShown({1.5f, 0}, false);
  expectShown({0, 1.5f}, false);
  group.escapesClip = true;
  expectShown({1.5f, 0}, true);
  expectShown({0, 1.5f}, false);
}

TEST_F(Drawing, CameraShowsAtLeastItsWidthAndTurnsWithItsObject) {
  camera.SetPosition({3, 4});
  camera.halfWidth = 20;
  // A half width of 20 shows 40 units across, and the 2 to 1 screen makes that 20 high. The top
  // right corner is then (3 + 20, 4 + 10), and after half a turn (3 - 20, 4 - 10).
  EXPECT_THAT(camera.VisibleSize(), IsNear(Vec2{40, 20}));
  EXPECT_THAT(camera.ScreenToWorld({200, 100}), IsNear(Vec2{23, 14}));
  camera.Self().SetRotation(180);
  EXPECT_THAT(camera.ScreenToWorld({200, 100}), IsNear(Vec2{-17, -6}));
}

TEST_F(Drawing, DamagedAtlasesAndPagesCostOnlyTheirOwnSprites) {
  // Three kinds of damage: JSON that breaks off, a page whose picture doesn't exist, and a page
  // index of -1. The folder also holds the sound test atlas, whose sprites and sequences must
  // still load.
  WriteFileAtomically(atlas.folder.path / "broken.json", "{\"pages\":");
  WriteFileAtomically(atlas.folder.path / "lost.json", R"({"pages": ["lost.png"], "sprites": {
    "lost": {"page": 0, "rect": [0, 0, 64, 64]}, "astray": {"page": -1, "rect": [0, 0, 8, 8]}}})");
  const AtlasLibrary library(atlas.folder.path);
  EXPECT_FALSE(library.FindSprite("astray"));
  EXPECT_EQ(library.FindSequence("blink")->frames.back(), library.FindSprite("other"));
  Square(At({}), kRed);
  // Comes after the red square, so it would cover the square if a lost page were drawn as
  // anything.
  At({}).Add<Image>(library.FindSprite("lost"));
  EXPECT_EQ(PixelAt({}), kRedPixel);
}

TEST_F(Drawing, AnAtlasMaySayThatItsPagesNeedNoSmallerCopies) {
  WriteFileAtomically(atlas.folder.path / "sharp.json", R"({"pages": ["second.png"], "mipmaps": false,
    "sprites": {"sharp": {"page": 0, "rect": [0, 0, 8, 8]}}})");
  const AtlasLibrary library(atlas.folder.path);
  EXPECT_FALSE(library.FindSprite("sharp")->page->mipmaps);
  // Smaller copies are the default, and the setting affects no other atlas in the folder.
  EXPECT_TRUE(library.FindSprite("other")->page->mipmaps);
}

TEST_F(Drawing, SdlCanvasDrawsInSoftwareAndUnloadsIdlePages) {
  Bitmap target(200, 100);
  // The surface draws straight into the bitmap's memory, which must therefore outlive it;
  // declaration order sees to that. The pitch is 200 pixels of 4 bytes, 800.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(target.pixels.data(), 200, 100, 32, 800,
                                                            SDL_PIXELFORMAT_RGBA32);
  const std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> ownedSurface(surface, SDL_FreeSurface);
  const std::unique_ptr<SDL_Renderer, void (*)(SDL_Renderer*)> renderer(
      SDL_CreateSoftwareRenderer(surface), SDL_DestroyRenderer);
  SdlCanvas canvas(renderer.get());
  FrameBuilder builder;
  const auto centreAt = [&](double seconds) {
    canvas.Draw(builder.Build(world), builder.Glyphs(), seconds, SdlCanvas::Wait::ForAll);
    // SDL batches its drawing commands, so without a flush the bitmap could still show the
    // previous frame.
    SDL_RenderFlush(renderer.get());
    return target.At(100, 50);
  };

  Square(At({}), kRed);
  Image& top = Square(At({}), kBlue, 0, "other");
  EXPECT_EQ(centreAt(0), kBluePixel);
  top.SetEnabled(false);
  EXPECT_EQ(centreAt(1), kRedPixel);
  // The blue square's page is no longer drawn but stays loaded for now. The time is a plain
  // argument, so the jump to 1000 s makes that page idle long enough to be dropped, and at 1001 it
  // has to load again.
  EXPECT_EQ(canvas.LoadedPageCount(), 2);
  centreAt(1000);
  EXPECT_EQ(canvas.LoadedPageCount(), 1);
  top.SetEnabled(true);
  EXPECT_EQ(centreAt(1001), kBluePixel);
  At({}).Add<ColorRect>(Vec2{1, 1}, kGreen);
  EXPECT_EQ(centreAt(1002), kGreenPixel);
}

TEST_F(Drawing, ParticlesKeepTheirScheduleWithoutBeingDrawn) {
  auto& sparks = At({}).Add<Particles>(
      Emission{.delay = 1, .duration = 1, .burst = 5, .perSecond = 10, .lifetime = {2}});
  // Delay 1, duration 1 and lifetime 2 add up to 4 seconds.
  EXPECT_EQ(sparks.TotalSeconds(), 4);
  const auto countAfter = [&](int tenths) {
    while (tenths-- > 0) world.Step(0.1f);
    return sparks.Count();
  };
  EXPECT_EQ(countAfter(9), 0);
  // At 2.4 s the burst of 5 and one second at 10 per second make 15. The oldest was born at 1 s
  // and lives until 3 s, so none has gone yet. At 4.1 s the last has died.
  EXPECT_EQ(countAfter(15), 15);
  EXPECT_FALSE(sparks.IsEmitting());
  EXPECT_EQ(countAfter(17), 0);

  sparks.emission.loop = true;
  // Hiding and showing starts the schedule again from its delay.
  sparks.SetActive(false);
  sparks.SetActive(true);
  // The delay isn't repeated, so each second brings 15 particles, and a lifetime of 2 s keeps
  // about 30 alive. After Stop the living ones run out their time: some remain after 1 s, none
  // after 2.1 s.
  EXPECT_NEAR(countAfter(105), 30, 1);
  sparks.Stop();
  EXPECT_GT(countAfter(10), 0);
  EXPECT_EQ(countAfter(11), 0);
}

TEST_F(Drawing, ATrailStaysBehindAFastEmitterWithoutGaps) {
  Object& bolt = At({-8, 0});
  bolt.Add<Particles>(Emission{.sprite = atlas["white"],
                               .loop = true,
                               .perUnit = 2,
                               .worldSpace = true,
                               .opacityOverLife = {}});
  // This step fixes where the bolt starts. The jump of 16 units then falls within one step, and
  // the particles must be spread along the path, one per half unit, instead of being born at its
  // end.
  world.Step(0.02f);
  bolt.SetPosition({8, 0});
  world.Step(0.02f);
  for (float x = -7; x < 8; x += 1.7f) EXPECT_EQ(PixelAt({x, 0}), kWhitePixel) << x;
  EXPECT_EQ(PixelAt({9, 0}), kNothing);
}

}  // namespace
}  // namespace tharn
