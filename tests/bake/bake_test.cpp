/*
 * Runs the baking tool from a JSON manifest to the atlas read back from disk, and then tests its
 * cache by itself, all inside a scratch folder. The picture tests go through Baked, which makes
 * the whole round trip for a manifest given as text. The cache tests go through Copy, a tiny batch
 * that counts in bakes_ how often its callback really ran, which tells a fresh bake from a reused
 * one.
 */
#include <fmt/format.h>
#include <gmock/gmock.h>

#include <atomic>

#include "bake/cache.h"
#include "bake/manifest.h"
#include "bake/parallel.h"
#include "support/scratch_folder.h"

namespace tharn::bake {
namespace {

namespace fs = std::filesystem;
using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::ThrowsMessage;

class BakeTest : public testing::Test {
 protected:
  // The manifest as the game would get it: painted, written and read back.
  Atlas Baked(const std::string& manifest) {
    // Every call replaces the same test.json, so one test can bake several manifests in turn.
    Spill(folders_.Art() / "test.json", manifest);
    Studio studio(folders_, "test");
    PaintManifest(studio).Write(folders_.output, "test");
    return Atlas::Read(folders_.output / "test.json");
  }

  // A batch that copies its input to a file named after the input's text.
  void Copy(const Folders& folders) {
    // The callback runs only when there is no earlier result to reuse, so bakes_ counts real bakes
    // and not calls of Copy.
    BakeCached(folders, "copy", {input_}, [this](const fs::path& into) {
      ++bakes_;
      Spill(into / Slurp(input_), "baked");
      // Thrown after the file is written, so that a failed bake has partial output which must not
      // reach the output folder.
      if (Slurp(input_) == "broken") throw std::runtime_error("broken");
    });
  }

  // The project and packages stay the same and only the output differs, as with several build
  // folders of one checkout.
  Folders WithOutput(const std::string& name) const {
    return {folders_.project, folders_.packages, scratch_.path / name};
  }

  // Must be declared before folders_ and input_, whose initialisers use its path.
  ScratchFolder scratch_;
  Folders folders_{scratch_.path, scratch_.path / "packages", scratch_.path / "out"};
  fs::path input_ = scratch_.path / "input";
  // Atomic because Copy is also called from several threads at once.
  std::atomic<int> bakes_ = 0;
};

TEST_F(BakeTest, EverySpriteKeepsItsOwnPixelsAcrossPages) {
  // The tall ones leave little room below them, so the rest spill onto a second page.
  std::string sprites;
  for (int index = 1; index <= 9; ++index) {
    // The name doubles as the red digit: sprite 4 is filled with #400, whose red is 0x44 = 68 = 4
    // * 17, so a pixel taken from a neighbour would show. Sprites 1 to 3 measure 1 by 4080, the
    // others are flat, such as 120 by 4 for sprite 4.
    sprites += fmt::format(R"({}"{}": {{"fill": "#{}00", "size": [{}, {}]}})", index > 1 ? "," : "",
                           index, index, index <= 3 ? 1 : index * 30, index <= 3 ? 4080 : index);
  }
  const Atlas atlas = Baked(fmt::format(R"({{"ppu": 8, "sprites": {{{}}}}})", sprites));
  ASSERT_EQ(atlas.sprites.size(), 9u);
  for (const Atlas::Sprite& sprite : atlas.sprites) {
    const auto red = uint8_t(std::stoi(sprite.name) * 17);
    EXPECT_THAT(sprite.bitmap.pixels, testing::Each(ElementsAre(red, 0, 0, 255))) << sprite.name;
  }
}

// The desktop's icon is installed as its page, which must be the icon and no more.
TEST_F(BakeTest, ASpriteInAGroupOfItsOwnHasAPageOfItsOwnSize) {
  Baked(R"({"ppu": 8, "sprites": {
    "a": {"fill": "#f00", "size": [40, 40]}, "b": {"fill": "#0f0", "size": [30, 50]},
    "icon": {"group": "app", "fill": "#00f", "size": [64, 64]}}})");
  std::vector<std::pair<int, int>> sizes;
  for (const auto& entry : fs::directory_iterator(folders_.output)) {
    if (entry.path().extension() != ".png") continue;
    const Bitmap page = Bitmap::Load(entry.path());
    sizes.emplace_back(page.width, page.height);
  }
  // The 64 pixel icon gets a page 4 pixels larger each way. Sharing a page with "a" or "b" would
  // give another size.
  EXPECT_THAT(sizes, testing::Contains(std::pair(68, 68)));
}

TEST_F(BakeTest, TrimmedFramesStayWhereTheirKeyframesPutThem) {
  const Atlas atlas = Baked(R"({
    "ppu": 8, "trim": true,
    "recipes": {"dot": {"with": {"ink": "#f00"}, "size": 64, "layers": [{"fill": "$ink", "size": 2, "at": "$place"}]}},
    "sequences": {"slide": {"use": "dot", "ink": "#0f0", "place": ["~0 20", -6], "frames": 2, "seconds": 1, "loop": true}}
  })");
  ASSERT_THAT(atlas.sequences.at(0).frames, ElementsAre("slide/0", "slide/1"));
  // The dot and a clear pixel around it.
  EXPECT_EQ(atlas.sprites[0].pivot, (Vec2{2, 8}));
  // The two frames of the loop sample "~0 20" at 0 and 10. Trimming cuts both to the same small
  // picture, so the pivot has to carry the movement: 2 - 10 = -8.
  EXPECT_EQ(atlas.sprites[1].pivot, (Vec2{-8, 8}));
  EXPECT_THAT(atlas.sprites[1].bitmap.At(1, 1), ElementsAre(0, 255, 0, 255));
}

TEST_F(BakeTest, ASpriteKeptAtLessDetailTakesUpTheSamePartOfTheWorld) {
  // Half the detail halves pixels, pivot and ppu together: 40 pixels at 8 per unit and 20 pixels
  // at 4 per unit both span 5 units. The sprite's own "detail" wins over the manifest's.
  const Atlas atlas = Baked(R"({
    "ppu": 8, "detail": 0.5, "mipmaps": false,
    "sprites": {"coarse": {"fill": "#f00", "size": [40, 20], "pivot": [0, 20]},
                "fine": {"fill": "#0f0", "size": [40, 20], "detail": 1}}
  })");
  ASSERT_EQ(atlas.sprites.size(), 2u);
  const Atlas::Sprite& coarse = atlas.sprites[0];
  EXPECT_EQ(coarse.bitmap.width, 20);
  EXPECT_EQ(coarse.bitmap.height, 10);
  EXPECT_EQ(coarse.ppu, 4);
  EXPECT_EQ(coarse.pivot, (Vec2{0, 10}));
  EXPECT_THAT(coarse.bitmap.pixels, testing::Each(ElementsAre(255, 0, 0, 255)));
  EXPECT_EQ(atlas.sprites[1].bitmap.width, 40);
  EXPECT_EQ(atlas.sprites[1].ppu, 8);
  EXPECT_FALSE(atlas.mipmaps);
  EXPECT_TRUE(Baked(R"({"ppu": 8, "sprites": {"plain": {"fill": "#fff", "size": 4}}})").mipmaps);
}

TEST_F(BakeTest, AMistakeFailsWithItsNameAndTheSprites) {
  const std::pair<const char*, const char*> mistakes[] = {
      {R"({"png": "images/nowhere.png"})", "images/nowhere.png"},
      {R"({"svg": "nowhere.svg", "size": 4})", "nowhere.svg"},
      {R"({"use": "nothing"})", "nothing"},
      {R"({"fill": "#fff"})", "size"},
      {R"({"fill": "#fff", "size": "$width"})", "width"},
      {R"({"fill": "red", "size": 4})", "red"},
      {R"({"fill": "#fff", "size": 4, "ops": [{"smudge": 1}]})", "smudge"},
      {R"({"fill": "#fff", "size": [5000, 1]})", "too large"},
  };
  for (const auto& [picture, culprit] : mistakes) {
    const std::string manifest =
        fmt::format(R"({{"ppu": 8, "sprites": {{"victim": {}}}}})", picture);
    // The message has to hold both the sprite's name and the faulty part, or an artist could not
    // find the mistake in a long manifest.
    EXPECT_THAT([&] { Baked(manifest); },
                ThrowsMessage<std::runtime_error>(AllOf(HasSubstr("victim"), HasSubstr(culprit))));
  }
}

TEST_F(BakeTest, OnlyNewInputsAreBakedAndOldFilesAreWithdrawn) {
  Spill(input_, "first");
  Copy(folders_);
  // The input is unchanged, so the lost output must come back from the cache without a second
  // bake.
  fs::remove(folders_.output / "first");
  Copy(folders_);
  EXPECT_TRUE(fs::exists(folders_.output / "first"));
  EXPECT_EQ(bakes_, 1);

  Spill(input_, "second");
  Copy(folders_);
  EXPECT_TRUE(fs::exists(folders_.output / "second"));
  EXPECT_FALSE(fs::exists(folders_.output / "first"));

  // The tool's own sources count as an input too: changing one bakes again although the text is
  // still "second", which makes the third bake.
  Spill(folders_.Tool() / "filters.cpp", "changed");
  Copy(folders_);
  EXPECT_EQ(bakes_, 3);

  // The batch "copy" is not in the list, so what it put into the output is removed.
  KeepOnlyBatches(folders_, {"another"});
  EXPECT_FALSE(fs::exists(folders_.output / "second"));
}

TEST_F(BakeTest, AFailedBakeIsNotRemembered) {
  Spill(input_, "broken");
  EXPECT_ANY_THROW(Copy(folders_));
  // The second call must throw as well. A remembered failure would pass for a finished batch here.
  EXPECT_ANY_THROW(Copy(folders_));
  EXPECT_FALSE(fs::exists(folders_.output / "broken"));
}

TEST_F(BakeTest, BuildFoldersThatBakeAtOnceShareOneResult) {
  Spill(input_, "shared");
  // All eight start with nothing cached, so seven of them have to wait for the one that bakes and
  // then take its result.
  ParallelFor(8, [&](size_t index) { Copy(WithOutput(std::to_string(index))); });
  EXPECT_EQ(bakes_, 1);
  for (int index = 0; index < 8; ++index) {
    EXPECT_EQ(Slurp(WithOutput(std::to_string(index)).output / "shared"), "baked");
  }
}

}  // namespace
}  // namespace tharn::bake
