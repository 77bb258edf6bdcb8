/*
 * Checks text measurement against sizes worked out by hand, first on TextLayout alone and then
 * through a UiMeshText on a canvas. The layout cases share a style of size 20, so the expected
 * sizes are glyph and line counts times fixed steps. Font and sprite cases build small assets in
 * code and register them before a tag looks them up by name. Component cases call ForceMeshUpdate
 * before reading vertices, so that the mesh has the current text and gradient.
 */
#include "engine/ui/TextLayout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/FontAsset.h"
#include "engine/ui/TextGraphic.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiTestSupport.h"
#include "engine/Utf8.h"

namespace engine {
namespace {

class TextMetrics : public ::testing::Test, public test::UiTest {
 protected:
  static TextStyle Style(float size = 20.0f, bool wrap = true) {
    TextStyle s;
    s.fontSize = size;
    s.wordWrap = wrap;
    return s;
  }
};

// Default metrics at size 20: a glyph advances 10, a line is 25 high.
TEST_F(TextMetrics, SizesFollowTheMetricModel) {
  struct Case {
    const char* name;
    std::string text;
    float wrapWidth;
    float width, height;
    int lines;
  };
  // The last newline opens a third, empty line, so that case is 3 x 25 = 75 high. At 75, "aaa bbb"
  // takes 70 and "ccc" moves down. At 35 three glyphs fit, so ten characters split 3 + 3 + 3 + 1
  // into four lines.
  const std::vector<Case> cases = {
      {"empty", "", 0, 0, 0, 0},
      {"one word", "Hello", 0, 50, 25, 1},
      {"spaces count inside a line", "ab cd", 0, 50, 25, 1},
      {"trailing spaces do not", "ab   ", 0, 20, 25, 1},
      {"explicit line breaks", "ab\nabcd\n", 0, 40, 75, 3},
      {"wrap at the last space that fits", "aaa bbb ccc", 75, 70, 50, 2},
      {"a word wider than the line breaks inside", "abcdefghij", 35, 30, 100, 4},
      {"wrapping off ignores the width", "aaa bbb ccc", -1, 110, 25, 1},
      {"multi-byte characters count once", "\xC3\xA9t\xC3\xA9", 0, 30, 25, 1},
      {"tags take no room", "<b>ab</b><color=#FF0000>cd</color>", 0, 40, 25, 1},
      {"br breaks the line", "ab<br>c", 0, 20, 50, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A negative width in the table also turns wordWrap off; 0 leaves it on, yet sets no limit.
    const TextInfo info = TextLayout::Compute(c.text, Style(20, c.wrapWidth >= 0), c.wrapWidth);
    EXPECT_FLOAT_EQ(info.width, c.width);
    EXPECT_FLOAT_EQ(info.height, c.height);
    EXPECT_EQ(info.lineCount(), c.lines);
  }
  EXPECT_FLOAT_EQ(TextLayout::PreferredWidth("aaa bbb ccc", Style()), 110);
  EXPECT_FLOAT_EQ(TextLayout::PreferredHeight("aaa bbb ccc", Style(), 75), 50);
}

TEST_F(TextMetrics, ColourTagsNestAndUnknownTagsShowAsText) {
  // Colours nest like a stack: the first closing tag brings back the half-transparent green for d,
  // the second the style's white for e. Indices count parsed characters, a = 0 to e = 4, as
  // resolved tags get no entry.
  const TextInfo info = TextLayout::Compute("a<color=#00FF0080>b<color=red>c</color>d</color>e<blink>", Style(), 0);
  ASSERT_EQ(info.parsedText, "abcde<blink>");
  const auto& ch = info.characterInfo;
  EXPECT_EQ(ch[0].color, Color::white());
  EXPECT_NEAR(ch[1].color.g, 1.0f, 1e-6);
  EXPECT_NEAR(ch[1].color.a, 128.0f / 255.0f, 1e-6);
  EXPECT_EQ(ch[2].color, Color::red());
  EXPECT_NEAR(ch[3].color.a, 128.0f / 255.0f, 1e-6);
  EXPECT_EQ(ch[4].color, Color::white());
  EXPECT_FLOAT_EQ(info.width, 12 * 10);  // "<blink>" is seven visible characters

  TextStyle plain = Style();
  // With rich text off even a known tag stays in the text; noparse does the same for what it
  // encloses, while its own two tags disappear.
  plain.richText = false;
  EXPECT_EQ(TextLayout::Compute("<b>x</b>", plain, 0).parsedText, "<b>x</b>");
  EXPECT_EQ(TextLayout::Compute("<noparse><b></noparse>", Style(), 0).parsedText, "<b>");
  EXPECT_EQ(TextLayout::Compute("<color=#GG0000>x", Style(), 0).parsedText, "<color=#GG0000>x");
}

TEST_F(TextMetrics, SpriteTagsResolveThroughTheRegistry) {
  auto sheet = DataAsset::CreateInstance<SpriteAsset>();
  sheet->SetName("Custom");
  sheet->spriteNames = {"Gem", "Coin"};
  TextAssetRegistry::RegisterSpriteAsset("Custom", sheet);
  const TextInfo info = TextLayout::Compute("x<sprite=\"Custom\" name=\"Coin\">y<sprite=\"Custom\" name=\"Nope\">", Style(), 0);
  ASSERT_GE(info.characterCount(), 3);
  const TextCharacterInfo& s = info.characterInfo[1];
  EXPECT_TRUE(s.isSprite);
  EXPECT_EQ(s.spriteAsset, "Custom");
  EXPECT_EQ(s.spriteName, "Coin");
  EXPECT_EQ(s.spriteIndex, 1);
  EXPECT_FLOAT_EQ(s.advance, 20);  // a sprite is one font size wide
  // An unknown sprite name is shown as the tag's text.
  EXPECT_EQ(info.parsedText, "x\xEF\xBF\xBCy<sprite=\"Custom\" name=\"Nope\">");

  TextStyle withSheet = Style();
  // Neither tag names an asset, so both resolve through the style's own sheet, one by index and
  // one by an unquoted name. Two sprites make 2 x 20 = 40.
  withSheet.spriteAsset = sheet;
  const TextInfo own = TextLayout::Compute("<sprite=0><sprite name=Gem>", withSheet, 0);
  ASSERT_EQ(own.characterCount(), 2);
  EXPECT_EQ(own.characterInfo[0].spriteName, "Gem");
  EXPECT_EQ(own.characterInfo[1].spriteIndex, 0);
  EXPECT_FLOAT_EQ(own.width, 40);
}

TEST_F(TextMetrics, GlyphsComeFromTheFirstFontThatHasThem) {
  auto latin = DataAsset::CreateInstance<FontAsset>();
  latin->SetName("Latin");
  latin->characters = "abc ";
  auto cjk = DataAsset::CreateInstance<FontAsset>();
  cjk->SetName("Cjk");
  cjk->characters = "\xE6\x97\xA5";  // 日
  cjk->advance = 1.0f;
  auto other = DataAsset::CreateInstance<FontAsset>();
  other->SetName("Other");
  other->characters = "z";
  latin->fallbackFonts = {Ref<FontAsset>(), cjk};  // an absent entry is skipped
  cjk->fallbackFonts = {latin, other};             // cycles are searched once
  TextStyle s = Style();
  s.font = latin;
  // The search for z goes Latin, Cjk, then Other, passing over Latin the second time. No font has
  // q, so it takes the advance of Latin, the style's font: 10.
  const TextInfo info = TextLayout::Compute("a\xE6\x97\xA5zq", s, 0);
  ASSERT_EQ(info.characterCount(), 4);
  EXPECT_EQ(info.characterInfo[0].fontName, "Latin");
  EXPECT_EQ(info.characterInfo[1].fontName, "Cjk");
  EXPECT_FLOAT_EQ(info.characterInfo[1].advance, 20);
  EXPECT_EQ(info.characterInfo[2].fontName, "Other");
  EXPECT_TRUE(info.characterInfo[3].missingGlyph);
  EXPECT_FLOAT_EQ(info.width, 10 + 20 + 10 + 10);

  TextAssetRegistry::RegisterFontAsset("Cjk", cjk);
  // The tag finds Cjk because it was registered just above; None was not, so that tag stays as
  // text.
  const TextInfo switched = TextLayout::Compute("<font=\"Cjk\">a</font>a<font=\"None\">", s, 0);
  EXPECT_EQ(switched.characterInfo[0].fontName, "Latin");  // Cjk lacks 'a' and falls back
  EXPECT_EQ(switched.parsedText, "aa<font=\"None\">");
}

TEST_F(TextMetrics, ATextComponentWrapsAtItsRectangleWidth) {
  auto canvas = MakeCanvas();
  // At 75 wide the text wraps to two lines, 50 high, which overflows a rectangle only 10 high.
  auto r = MakeRect(Ref<GameObject>(&canvas->gameObject()), "Label", {75, 10});
  auto text = Add<UiMeshText>(r);
  text->SetFontSize(20);
  text->SetText("aaa bbb ccc");
  EXPECT_FLOAT_EQ(text->preferredWidth(), 110);
  EXPECT_FLOAT_EQ(text->preferredHeight(), 50);
  EXPECT_TRUE(text->isTextOverflowing());
  r->SetSizeDelta({200, 60});
  EXPECT_FLOAT_EQ(text->preferredHeight(), 25);
  EXPECT_EQ(text->GetPreferredValues("ab\nc", 0), Vector2(20, 50));
  text->ForceMeshUpdate();
  EXPECT_EQ(text->mesh().currentVertCount(), 9 * 4);  // one quad per visible glyph
  const TextCharacterInfo& b = text->textInfo().characterInfo[4];  // the first 'b'
  ASSERT_EQ(b.vertexIndex, 3 * 4);                                  // after "aaa"; the space has none
  EXPECT_EQ(text->textInfo().characterInfo[3].vertexIndex, -1);
  // Entry 4 follows four advances of 10, so its left edge is 40 from the rectangle's left at -100.
  // The top is at 30 and the first line ends 25 below it, at 5, which is also the baseline.
  const Vector3 bl = text->mesh().vertices()[static_cast<std::size_t>(b.vertexIndex)].position;
  EXPECT_EQ(bl, Vector3(-100 + 40, 30 - 25, 0));  // top-left aligned in the 200 x 60 rectangle
  EXPECT_FLOAT_EQ(b.baseline, 5);
}

TEST_F(TextMetrics, AVertexGradientColoursTheGlyphCorners) {
  auto canvas = MakeCanvas();
  auto text = Add<UiMeshText>(MakeRect(Ref<GameObject>(&canvas->gameObject()), "Name", {200, 30}));
  text->SetText("<color=#FF000080>a</color>b");
  auto preset = DataAsset::CreateInstance<TextColorGradient>();
  // The order here is top-left, top-right, bottom-left, bottom-right, unlike the vertices, which
  // start at the bottom left and go round by the top.
  preset->gradient = {Color::red(), Color::green(), Color::blue(), Color::white()};
  text->SetColorGradientPreset(preset);
  text->ForceMeshUpdate();
  EXPECT_EQ(text->mesh().vertices()[1].color, Color(1, 0, 0, 128.0f / 255.0f));  // off: the glyph's own colour
  text->SetEnableVertexGradient(true);
  text->ForceMeshUpdate();
  const auto& v = text->mesh().vertices();
  EXPECT_EQ(v[1].color, Color(1, 0, 0, 128.0f / 255.0f));  // top-left: red x red
  // Colours multiply per channel: (1, 0, 0) x (0, 1, 0) leaves black, and the glyph's alpha is
  // kept.
  EXPECT_EQ(v[2].color, Color(0, 0, 0, 128.0f / 255.0f));  // top-right: red x green
  EXPECT_EQ(v[4 + 0].color, Color::blue());                // "b" bottom-left: white x blue
  // Without a preset the component's own gradient is shown.
  text->SetColorGradientPreset({});
  text->SetColorGradient({Color::black(), Color::black(), Color::black(), Color::black()});
  EXPECT_EQ(text->shownGradient().topRight, Color::black());
}

TEST_F(TextMetrics, LongTextsAndLargeFontsAreMeasuredInLinearTime) {
  // Each '<' could open a tag, so scanning to the end of the text from every one would take
  // quadratic time. The b tag at the end resolves and adds no character.
  const std::string hostile(200000, '<');
  const TextInfo info = TextLayout::Compute(hostile + "<b>", Style(), 0);
  EXPECT_EQ(info.parsedText.size(), hostile.size());
  EXPECT_FLOAT_EQ(info.width, 10.0f * static_cast<float>(hostile.size()));
  // A font listing 20,000 characters, read once per layout, not per glyph.
  auto big = DataAsset::CreateInstance<FontAsset>();
  std::u32string chars;
  for (char32_t c = 0x4E00; c < 0x4E00 + 20000; ++c) chars.push_back(c);
  big->characters = utf8::Encode(chars);
  TextStyle s = Style();
  s.font = big;
  // The added "a" is not in the font's list and lands at index 20000, right after the last listed
  // character.
  const std::string text = utf8::Encode(chars) + "a";
  const TextInfo cjk = TextLayout::Compute(text, s, 0);
  EXPECT_FALSE(cjk.characterInfo[19999].missingGlyph);
  EXPECT_TRUE(cjk.characterInfo[20000].missingGlyph);
}

}  // namespace
}  // namespace engine
