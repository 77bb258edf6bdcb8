#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Object.h"
#include "engine/math/Color.h"

namespace engine {

class FontAsset;
class SpriteAsset;

// The deterministic text metric model, shared by every text component.
//
// Metrics (f = font size, F = the component's font, or the defaults 0.5 and
// 1.25 without one):
// - a character advances G.advance x f, where G is the first of F and its
//   fallbacks (depth first) that has it; a character no font has is a
//   missing glyph with F's advance;
// - an inline sprite advances 1 x f;
// - every line is F.lineHeight x f high (+ lineSpacing x f between lines).
// Lines break at '\n' and <br>; with wrapping and a width above 0, also
// greedily at the last space that keeps the line within the width (a word
// longer than the width breaks between characters). Spaces at the end of a
// line do not count to its width.
// preferredWidth is the widest line without wrapping; preferredHeight is
// lines x line height (+ spacing) at the given width. Empty text has no
// line and measures 0 x 0.
//
// Rich text (when on): <color=#RRGGBB>, <color=#RRGGBBAA>, <color="#...">,
// a few colour names (red, green, blue, white, black, yellow, orange,
// purple), </color>; <sprite="Asset" name="X">, <sprite name="X">,
// <sprite=N>, <sprite="Asset" index=N> (assets by name from the
// TextAssetRegistry, else the component's sprite asset); <font="Name">
// and </font>; <b> <i> <u> <s> and their ends; <br>; <noparse>...</noparse>.
// Any other tag, and a tag that does not resolve (unknown colour, font or
// sprite), is shown as the text it is.
struct TextStyle {
  float fontSize = 36.0f;
  Ref<FontAsset> font;
  Ref<SpriteAsset> spriteAsset;
  Color color = Color::white();
  bool richText = true;
  bool wordWrap = true;
  float lineSpacing = 0.0f;
};

struct TextCharacterInfo {
  char32_t character = 0;       // U+FFFC for a sprite
  int32_t index = 0;            // position in the source text, in characters
  int32_t lineNumber = 0;
  float x = 0.0f;               // left edge from the line's start
  float advance = 0.0f;
  Color color;
  std::string fontName;         // the font that draws it ("" = default metrics)
  bool isVisible = true;        // false for spaces and line breaks
  bool missingGlyph = false;
  bool isSprite = false;
  std::string spriteAsset;      // for sprites
  std::string spriteName;
  int32_t spriteIndex = -1;
  bool bold = false;
  bool italic = false;
  // Set by a component's mesh build: the first of the character's four
  // vertices in the mesh (bottom-left, top-left, top-right, bottom-right),
  // -1 when it has none; and the y of its line's baseline.
  int32_t vertexIndex = -1;
  float baseline = 0.0f;
};

struct TextLineInfo {
  int32_t firstCharacterIndex = 0;  // into characterInfo
  int32_t characterCount = 0;
  float width = 0.0f;
};

struct TextInfo {
  std::vector<TextCharacterInfo> characterInfo;  // line breaks included
  std::vector<TextLineInfo> lineInfo;
  float width = 0.0f;   // widest line
  float height = 0.0f;  // all lines
  float lineHeight = 0.0f;
  std::string parsedText;  // without tags
  int32_t characterCount() const { return static_cast<int32_t>(characterInfo.size()); }
  int32_t lineCount() const { return static_cast<int32_t>(lineInfo.size()); }
};

struct TextLayout {
  // Lays the text out; wrapWidth <= 0 (or wrapping off) never wraps.
  static TextInfo Compute(std::string_view text, const TextStyle& style, float wrapWidth);
  static float PreferredWidth(std::string_view text, const TextStyle& style);
  static float PreferredHeight(std::string_view text, const TextStyle& style, float wrapWidth);
};

}  // namespace engine
