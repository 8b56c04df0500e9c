#include "engine/picture_test.h"
#include "engine/text/glyph_sheet.h"
#include "engine/text/label.h"
#include "engine/text/typesetter.h"

namespace tharn {
namespace {

TEST(Markup, CrossedUnclosedAndStrayTagsEachKeepTheirOwnStack) {
  const StyledText styled = ParseMarkup(
      "</b></color>a<b><color=#FF0000>b</b>c<color=#0000FF><size=50%>d</color>e<size=30>f", 20);
  ASSERT_EQ(styled.text, "abcdef");
  const struct {
    bool bold;
    std::optional<Color> color;
    float scale;
  } expected[] = {{false, {}, 1},       {true, kRed, 1},     {false, kRed, 1},
                  {false, kBlue, 0.5f}, {false, kRed, 0.5f}, {false, kRed, 1.5f}};
  for (std::size_t i = 0; i < styled.text.size(); ++i) {
    EXPECT_EQ(styled.StyleAt(i).bold, expected[i].bold) << i;
    EXPECT_EQ(styled.StyleAt(i).color, expected[i].color) << i;
    EXPECT_EQ(styled.StyleAt(i).scale, expected[i].scale) << i;
  }
}

TEST(Markup, WhatIsNoTagOrIsLiteralStaysText) {
  EXPECT_EQ(WithoutTags("1 < 2 <Tharn> <> <<b>x<color="), "1 < 2 <Tharn> <> <x<color=");
  EXPECT_EQ(WithoutTags("<color=mauve><size=big>x\xFF\xC3"), "x??");
  const std::string name = "</b><size=900%><lt>Eve";
  const StyledText styled = ParseMarkup("<b>" + Literal(name) + "</b>", 0);
  EXPECT_EQ(styled.text, name);
  EXPECT_TRUE(styled.StyleAt(name.size() - 1).bold);
}

class Labels : public PictureTest {
 protected:
  std::vector<TextLayout::Glyph> GlyphsOf(const std::string& text) {
    return world.Use<Typesetter>().Lay(text, {})->lines.at(0).glyphs;
  }

  Label& label = At({}).Add<Label>("", 1.f);
};

TEST_F(Labels, NothingIsLaidOutUntilItIsMeasuredOrDrawn) {
  label.text = "Hello";
  world.Step(0.1f);
  EXPECT_EQ(label.PlainText(), "Hello");
  EXPECT_FALSE(world.TryUse<Typesetter>());
  const Vec2 plain = label.Measure();
  EXPECT_FLOAT_EQ(plain.y, Label::kLineHeight);

  label.text = "<size=20>Hello\n";
  label.nominalSize = 10;
  EXPECT_THAT(label.Measure(), IsNear(plain * 2));
  label.text = "Hello";
  label.SetNominalSize(30);
  EXPECT_THAT(label.Measure(), IsNear(plain * 3));
}

TEST_F(Labels, NumbersMeasureLikeAnyOtherText) {
  label.text = "+1234567890";
  const Vec2 number = label.Measure();
  label.text += "</b>";
  EXPECT_THAT(label.Measure(), IsNear(number));
}

TEST_F(Labels, WrapAndShrinkKeepEveryScriptInTheBox) {
  label.box = {6, 3};
  label.wrap = true;
  const Rect room = Rect::Around({}, label.box).Grown(0.01f);
  for (const char* text :
       {"The guardian of the third act has dropped a legendary weapon",
        "Unaussprechlichkeitsbeauftragter", "第三幕のガーディアンが伝説の武器を落としました",
        "ผู้พิทักษ์ขององก์ที่สามได้ทิ้งอาวุธในตำนานไว้ให้คุณแล้ว",
        "أسقط حارس الفصل الثالث سلاحًا أسطوريًا في ساحة المعركة"}) {
    for (const Align align : {Align::Left, Align::Center, Align::Right}) {
      SCOPED_TRACE(text);
      label.text = text;
      label.align = align;
      EXPECT_TRUE(room.Contains(label.LocalBounds()));
      EXPECT_LT(label.ShrinkFactor(), 1);
      EXPECT_FALSE(label.Overflows());
      const Vec2 size = label.Measure();
      EXPECT_GT(std::max(size.x / 6, size.y / 3), 0.85f) << "it shrank more than it had to";
    }
  }
  label.shrink = false;
  EXPECT_TRUE(label.Overflows());
}

TEST_F(Labels, AWordTooLongForAnySizeIsBrokenRatherThanShrunkAway) {
  label.box = {6, 3};
  label.wrap = true;
  label.text = "See " + std::string(40, 'W');
  EXPECT_FALSE(label.Overflows());
  EXPECT_GT(label.ShrinkFactor(), 0.45f);
  EXPECT_GE(label.LineCount(), 3);
}

TEST_F(Labels, AlignsInItsBoxOrOnItsOrigin) {
  label.text = "Gold";
  label.align = Align::Left;
  label.verticalAlign = VerticalAlign::Bottom;
  EXPECT_THAT(label.LocalBounds().min, IsNear(Vec2{}));
  label.box = {10, 4};
  label.align = Align::Right;
  label.verticalAlign = VerticalAlign::Top;
  EXPECT_THAT(label.LocalBounds().max, IsNear(Vec2{5, 2}));
}

TEST_F(Labels, ScriptsHaveGlyphsAndArabicJoins) {
  for (const char* text : {"Привет", "日本語です", "한국어", "สวัสดี", "مرحبا"}) {
    for (const auto& glyph : GlyphsOf(text)) EXPECT_NE(glyph.index, 0u) << text;
  }
  const auto joined = GlyphsOf("ععع");
  ASSERT_EQ(joined.size(), 3u);
  EXPECT_EQ((std::set{joined[0].index, joined[1].index, joined[2].index}).size(), 3u);
}

TEST_F(Labels, CaretsAndClicksAgreeInBothDirectionsAndAcrossLines) {
  label.literal = true;
  const struct {
    const char* text;
    std::vector<std::size_t> stops;
    float direction;
  } cases[] = {{"", {0}, 1},
               {"<b>é", {0, 1, 2, 3, 5}, 1},
               {"بحر", {0, 2, 4, 6}, -1},
               {"120", {0, 1, 2, 3}, 1}};
  for (const auto& [text, stops, direction] : cases) {
    SCOPED_TRACE(text);
    label.text = text;
    for (const std::size_t index : stops)
      EXPECT_EQ(label.IndexAt(label.CaretAt(index).Center()), index);
    EXPECT_EQ(label.IndexAt({100 * direction, 0}), stops.back());
  }

  label.text = "one two\n";
  label.wrap = true;
  label.box = {2.5f, 0};
  ASSERT_EQ(label.LineCount(), 3);
  EXPECT_LT(label.CaretAt(4).max.y, label.CaretAt(3).max.y);
  EXPECT_LT(label.CaretAt(8).max.y, label.CaretAt(7).max.y);
  EXPECT_EQ(label.IndexAt({100, 100}), 3u);
  EXPECT_EQ(label.SelectionAreas(6, 1).size(), 2u);
}

TEST_F(Labels, EdgesStayAPixelWideAtAnyScreenSize) {
  label.text = "I";
  label.font = Font::Title;
  label.size = 4;
  for (const int height : {50, 137, 600}) {
    world.Use<Screen>() = {height, height};
    const Bitmap picture = TakeScreenshot(world);
    int lit = 0, grey = 0;
    for (int x = 0; x < height; ++x) {
      const int red = picture.At(x, height / 2).r;
      lit += red == 255;
      grey += red > 0 && red < 255;
    }
    EXPECT_GT(lit, 0) << height;
    EXPECT_LE(grey, 2) << height;
  }
}

// The gradient shades the label's own colour; a word that the text colours keeps its colour.
TEST_F(Labels, TagColoursGradientAndOutlineReachThePicture) {
  label.text = "■<color=#FF00FF>■";
  label.size = 8;
  label.color = kWhite;
  label.gradient = Gradient::Vertical(kRed, kRed);
  label.outline = {0.1f, kBlue};
  const Bitmap picture = TakeScreenshot(world);
  EXPECT_THAT(picture.pixels, testing::Contains(kRedPixel));
  EXPECT_THAT(picture.pixels, testing::Contains(Rgba{255, 0, 255, 255}));
  EXPECT_THAT(picture.pixels, testing::Contains(kBluePixel));
  EXPECT_EQ(std::ranges::max(picture.pixels, {}, &Rgba::g).g, 0);
}

TEST_F(Labels, AFullGlyphSheetStartsAfresh) {
  GlyphSheet sheet;
  const TextLayout::Glyph glyph = GlyphsOf("W").at(0);
  GlyphSheet::Key key{glyph.face, glyph.index, 400, 0, 0};
  while (!sheet.IsFull()) {
    ++key.size;
    ASSERT_LE(sheet.Find(key).texels.max.y, sheet.Pixels().height);
  }
  sheet.Clear();
  EXPECT_GT(sheet.Find(key).area.Width(), 0);
}

TEST_F(Labels, AnySoupCanBeMeasuredAndDrawn) {
  const std::string_view bits[] = {
      "<",   ">",        "</",      "<b>",    "</b>", "<u>",     "<size=", "1e38",    "-4",
      "nan", "%",        "<color=", "#",      "red",  "</size>", "\n",     "\r\n",    "\t",
      " ",   "\xE0\x80", "\u202E",  "\u2028", "ع",    "ี",        "😀",     {"\0", 1}, "word"};
  label.nominalSize = 2;
  for (int round = 0; round < 200; ++round) {
    label.text.clear();
    for (int i = round % 20; i > 0; --i) label.text += bits[world.random.Int(0, std::size(bits))];
    label.wrap = round % 2;
    label.box = Vec2(round % 3, round % 7);
    EXPECT_TRUE(std::isfinite(label.Measure().Length()));
    EXPECT_LE(label.IndexAt(label.CaretAt(round % 9).min), label.PlainText().size());
    TakeScreenshot(world);
  }
}

}  // namespace
}  // namespace tharn
