/*
 * Answers which font can draw a character and resolves fonts and sprite assets by name. Character
 * queries run through a FontLookup, which decodes and sorts a font's list on first use and then
 * binary-searches the kept copy. The FontAsset methods build a temporary lookup per call, so they
 * keep nothing between calls. Named assets sit in one process-wide registry, created on first use.
 */
#include "engine/ui/FontAsset.h"

#include <algorithm>
#include <unordered_map>

#include "engine/TypeRegistration.h"
#include "engine/Utf8.h"

ENGINE_TYPE(engine::FontAsset, engine::DataAsset);
ENGINE_TYPE(engine::SpriteAsset, engine::DataAsset);

namespace engine {

namespace {
struct Registry {
  std::unordered_map<std::string, Ref<FontAsset>> fonts;
  std::unordered_map<std::string, Ref<SpriteAsset>> sprites;
};
Registry& R() {
  static Registry r;
  return r;
}
}  // namespace

bool FontAsset::HasCharacter(char32_t c) const {
  FontLookup lookup;
  return lookup.Has(*this, c);
}

const FontAsset* FontAsset::FindFontFor(char32_t c) const {
  FontLookup lookup;
  return lookup.FindFontFor(*this, c);
}

bool FontLookup::Has(const FontAsset& f, char32_t c) {
  if (f.characters.empty()) return true;
  // Entries are keyed by address and not refreshed, so a lookup should not outlive a font or an
  // edit of its characters.
  auto it = sets_.find(&f);
  if (it == sets_.end()) {
    std::u32string set = utf8::Decode(f.characters);
    std::sort(set.begin(), set.end());
    it = sets_.emplace(&f, std::move(set)).first;
  }
  return std::binary_search(it->second.begin(), it->second.end(), c);
}

const FontAsset* FontLookup::Search(const FontAsset& f, char32_t c, std::vector<const FontAsset*>& seen) {
  // Fallbacks may form a cycle: if A falls back to B and B to A, the second visit to A ends here
  // instead of recursing forever.
  if (std::find(seen.begin(), seen.end(), &f) != seen.end()) return nullptr;
  seen.push_back(&f);
  if (Has(f, c)) return &f;
  for (const Ref<FontAsset>& fb : f.fallbackFonts)
    if (const FontAsset* next = fb.get())
      if (const FontAsset* found = Search(*next, c, seen)) return found;
  return nullptr;
}

const FontAsset* FontLookup::FindFontFor(const FontAsset& font, char32_t c) {
  seen_.clear();
  return Search(font, c, seen_);
}

int32_t SpriteAsset::GetSpriteIndexFromName(std::string_view name) const {
  // With duplicate names the lowest index wins.
  for (std::size_t i = 0; i < spriteNames.size(); ++i)
    if (spriteNames[i] == name) return static_cast<int32_t>(i);
  return -1;
}

void TextAssetRegistry::RegisterFontAsset(std::string name, Ref<FontAsset> font) {
  R().fonts[std::move(name)] = std::move(font);
}
void TextAssetRegistry::RegisterSpriteAsset(std::string name, Ref<SpriteAsset> sprites) {
  R().sprites[std::move(name)] = std::move(sprites);
}
Ref<FontAsset> TextAssetRegistry::GetFontAsset(std::string_view name) {
  auto it = R().fonts.find(std::string(name));
  return it == R().fonts.end() ? Ref<FontAsset>() : it->second;
}
Ref<SpriteAsset> TextAssetRegistry::GetSpriteAsset(std::string_view name) {
  auto it = R().sprites.find(std::string(name));
  return it == R().sprites.end() ? Ref<SpriteAsset>() : it->second;
}
void TextAssetRegistry::Clear() { R() = Registry(); }

}  // namespace engine
