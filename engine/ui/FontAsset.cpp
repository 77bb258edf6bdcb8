#include "engine/ui/FontAsset.h"

#include <algorithm>
#include <unordered_map>

#include "engine/TypeRegistration.h"
#include "engine/ui/Utf8.h"

ENGINE_TYPE(engine::FontAsset, engine::DataAsset);
ENGINE_TYPE(engine::SpriteAsset, engine::DataAsset);

namespace engine {

namespace {
const FontAsset* Search(const FontAsset& f, char32_t c, std::vector<const FontAsset*>& seen) {
  if (std::find(seen.begin(), seen.end(), &f) != seen.end()) return nullptr;
  seen.push_back(&f);
  if (f.HasCharacter(c)) return &f;
  for (const Ref<FontAsset>& fb : f.fallbackFonts)
    if (const FontAsset* next = fb.get())
      if (const FontAsset* found = Search(*next, c, seen)) return found;
  return nullptr;
}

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
  if (characters.empty()) return true;
  const std::u32string set = utf8::Decode(characters);
  return set.find(c) != std::u32string::npos;
}

const FontAsset* FontAsset::FindFontFor(char32_t c) const {
  std::vector<const FontAsset*> seen;
  return Search(*this, c, seen);
}

int32_t SpriteAsset::GetSpriteIndexFromName(std::string_view name) const {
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
