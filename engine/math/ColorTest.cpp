/*
 * Checks colour arithmetic, byte conversion, HSV conversion and hex text. Color comparisons here
 * are approximate, as its operator== allows a small distance, whereas Color32 comparisons are
 * exact. The tables run each input through one conversion, and several also convert back to show
 * that nothing is lost.
 */
#include "engine/math/Color.h"

#include <gtest/gtest.h>

#include <limits>

#include "engine/math/ColorUtility.h"
#include "engine/math/MathTestSupport.h"

namespace engine {
namespace {

TEST(ColorTest, ArithmeticNeverClamps) {
  const Color c = Color(0.8f, 0.5f, 0.2f, 1.0f) * 2.0f;
  EXPECT_FLOAT_EQ(c.r, 1.6f);
  EXPECT_FLOAT_EQ(c.a, 2.0f);
  const Color d = Color(0.1f, 0.2f, 0.3f, 0.4f) - Color::white();
  EXPECT_FLOAT_EQ(d.r, -0.9f);
  EXPECT_EQ(Color(1, 1, 1, 1) + Color(1, 0, 0, 0), Color(2, 1, 1, 1));
  // Extrapolating to t = 2 doubles the colour channels, but alpha stays 1 because both ends have
  // alpha 1.
  EXPECT_EQ(Color::LerpUnclamped(Color::black(), Color::white(), 2.0f), Color(2, 2, 2, 1));
  EXPECT_EQ(Color::Lerp(Color::black(), Color::white(), 2.0f), Color::white());
  EXPECT_EQ(Color(1, 2, 3), Color(1, 2, 3, 1));
  EXPECT_FLOAT_EQ(Color(1, 1, 1).grayscale(), 1.0f);
  EXPECT_FLOAT_EQ(Color::red().grayscale(), 0.299f);
}

TEST(ColorTest, Color32ConversionClampsAndRoundsHalfToEven) {
  struct Case {
    float in;
    uint8_t out;
  };
  // Two inputs fall on or next to a half: 0.5 scales to 127.5 and gives 128, while 0.9980392
  // scales to about 254.5 and gives 254. Rounding halves upward would pass the first and fail the
  // second.
  const Case cases[] = {
      {0.0f, 0},   {1.0f, 255},  {-0.5f, 0},     {1.5f, 255}, {0.5f, 128},  // 127.5 -> 128 (even)
      {0.50196f, 128}, {0.2f, 51}, {0.9980392f, 254}, {std::numeric_limits<float>::quiet_NaN(), 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.in);
    const Color32 c32 = Color(c.in, c.in, c.in, c.in);
    EXPECT_EQ(c32, Color32(c.out, c.out, c.out, c.out));
  }
  const Color back = Color32(255, 128, 0, 51);
  EXPECT_EQ(back, Color(1.0f, 128.0f / 255.0f, 0.0f, 0.2f));
}

TEST(ColorTest, HsvRoundTripsAndWraps) {
  struct Case {
    Color rgb;
    float h, s, v;
  };
  const Case cases[] = {
      {Color::red(), 0.0f, 1.0f, 1.0f},
      {Color::green(), 1.0f / 3.0f, 1.0f, 1.0f},
      {Color::blue(), 2.0f / 3.0f, 1.0f, 1.0f},
      {Color(0.5f, 0.25f, 0.5f), 5.0f / 6.0f, 0.5f, 0.5f},
      {Color::gray(), 0.0f, 0.0f, 0.5f},
      {Color::black(), 0.0f, 0.0f, 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.rgb));
    float h = -1, s = -1, v = -1;
    Color::RGBToHSV(c.rgb, h, s, v);
    EXPECT_NEAR(h, c.h, 1e-6f);
    EXPECT_NEAR(s, c.s, 1e-6f);
    EXPECT_NEAR(v, c.v, 1e-6f);
    // This works for every row because they are all opaque, and HSVToRGB returns alpha 1.
    EXPECT_EQ(Color::HSVToRGB(h, s, v), c.rgb);
  }
  EXPECT_EQ(Color::HSVToRGB(1.0f, 1.0f, 1.0f), Color::red());  // hue 1 wraps to red
  // With V = 2 and S = 1 the two lower channels are 2 * (1 - 1) = 0, leaving red alone at 2.
  EXPECT_EQ(Color::HSVToRGB(0.0f, 1.0f, 2.0f), Color(2, 0, 0));  // HDR value kept
  EXPECT_EQ(Color::HSVToRGB(0.0f, 1.0f, 2.0f, false), Color::red());
}

TEST(ColorUtilityTest, ParsesHexWithAndWithoutHash) {
  struct Case {
    const char* text;
    bool ok;
    Color32 expected;
  };
  const Case cases[] = {
      {"#FF8000", true, {255, 128, 0, 255}}, {"ff8000", true, {255, 128, 0, 255}},
      {"#11223344", true, {0x11, 0x22, 0x33, 0x44}}, {"aBcDeF80", true, {0xAB, 0xCD, 0xEF, 0x80}},
      {"#FFF", false, {}}, {"#GG0000", false, {}}, {"", false, {}}, {"#", false, {}},
      {"##FF0000", false, {}}, {"#FF00000", false, {}}, {" FF0000", false, {}}, {"red", false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // Starting from white shows that a failed parse really overwrites the output with clear.
    Color parsed = Color::white();
    EXPECT_EQ(ColorUtility::TryParseHtmlString(c.text, parsed), c.ok);
    if (c.ok) {
      // Comparing bytes checks the digits exactly, after their trip through float channels.
      EXPECT_EQ(Color32(parsed), c.expected);
    } else {
      EXPECT_EQ(parsed, Color::clear());
    }
  }
}

TEST(ColorUtilityTest, PrintsUpperCaseHexFromTheClampedBytes) {
  EXPECT_EQ(ColorUtility::ToHtmlStringRGB(Color(1.0f, 0.5f, 0.0f, 0.25f)), "FF8000");
  // Alpha 0.25 scales to 63.75, which rounds to 64, or hex 40.
  EXPECT_EQ(ColorUtility::ToHtmlStringRGBA(Color(1.0f, 0.5f, 0.0f, 0.25f)), "FF800040");
  // Out-of-range channels are clamped before printing: 2 gives FF and -1 gives 00, while 0.2 gives
  // 51, or hex 33.
  EXPECT_EQ(ColorUtility::ToHtmlStringRGBA(Color(2.0f, -1.0f, 0.2f, 1.0f)), "FF0033FF");
  for (const char* text : {"0A1B2C3D", "FFFFFF00", "00000000", "7F807F80"}) {
    Color c;
    ASSERT_TRUE(ColorUtility::TryParseHtmlString(text, c));
    // Dividing a byte by 255 and scaling it back rounds to the same byte, so the text returns
    // unchanged.
    EXPECT_EQ(ColorUtility::ToHtmlStringRGBA(c), text);
  }
}

}  // namespace
}  // namespace engine
