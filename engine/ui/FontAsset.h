#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <boost/describe/class.hpp>

#include "engine/DataAsset.h"

namespace engine {

// A font as the text metric model sees it (nothing is rasterised):
// - every glyph advances advance x fontSize (the same for every character
//   of the font, spaces included);
// - a line is lineHeight x fontSize high.
// characters lists what the font can draw (UTF-8); empty means every
// character. fallbackFonts are searched in order (depth first, each font
// once) for a character the font lacks.
class FontAsset : public DataAsset {
 public:
  static constexpr float kDefaultAdvance = 0.5f;
  static constexpr float kDefaultLineHeight = 1.25f;

  FontAsset() = default;

  std::string characters;
  float advance = kDefaultAdvance;
  float lineHeight = kDefaultLineHeight;
  std::vector<Ref<FontAsset>> fallbackFonts;

  // This font alone.
  bool HasCharacter(char32_t c) const;
  // The first font that has c: this one, then the fallbacks; nullptr when none.
  const FontAsset* FindFontFor(char32_t c) const;

 private:
  BOOST_DESCRIBE_CLASS(FontAsset, (DataAsset), (characters, advance, lineHeight, fallbackFonts), (), ())
};

// Glyph lookups over fonts and their fallbacks that read each font's
// character list once (a layout asks for every character of a text).
class FontLookup {
 public:
  const FontAsset* FindFontFor(const FontAsset& font, char32_t c);
  bool Has(const FontAsset& font, char32_t c);

 private:
  const FontAsset* Search(const FontAsset& f, char32_t c, std::vector<const FontAsset*>& seen);
  std::unordered_map<const FontAsset*, std::u32string> sets_;  // sorted; empty: every character
  std::vector<const FontAsset*> seen_;
};

// Named inline images for texts (<sprite name="X">): a sprite advances
// 1 x fontSize and is one line high.
class SpriteAsset : public DataAsset {
 public:
  SpriteAsset() = default;

  std::vector<std::string> spriteNames;

  // -1 when absent.
  int32_t GetSpriteIndexFromName(std::string_view name) const;

 private:
  BOOST_DESCRIBE_CLASS(SpriteAsset, (DataAsset), (spriteNames), (), ())
};

// The text facility's registry of fonts and sprite assets by name, so texts
// can switch fonts (<font="Name">) and find sprite sheets (<sprite="Name"
// name="X">). A later registration under a name replaces the earlier one.
class TextAssetRegistry {
 public:
  static void RegisterFontAsset(std::string name, Ref<FontAsset> font);
  static void RegisterSpriteAsset(std::string name, Ref<SpriteAsset> sprites);
  // Absent when unknown or destroyed.
  static Ref<FontAsset> GetFontAsset(std::string_view name);
  static Ref<SpriteAsset> GetSpriteAsset(std::string_view name);
  static void Clear();
};

}  // namespace engine
