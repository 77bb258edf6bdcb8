/*
 * Looks up what belongs to a material by its number: a glow colour by position in the settings
 * list, and an icon by an asset name built from the number.
 */
#include "collection/CraftingMaterialsSettings.h"

#include "app/AssetLoader.h"
#include "common/DynamicRef.h"
#include "engine/TypeRegistration.h"

ENGINE_TYPE(Corvane::CraftingMaterialsSettings, engine::DataAsset);

namespace Corvane {

std::optional<engine::Color> CraftingMaterialsSettings::GlowColorOf(CraftingCurrency currency) const {
  const auto n = static_cast<int32_t>(currency);
  // With three entries, 0 to 2 are found and 3 or -1 give none. The sign is tested before the cast
  // to an unsigned index.
  if (n < 0 || static_cast<size_t>(n) >= Materials.size()) return std::nullopt;
  return Materials[static_cast<size_t>(n)].GlowColor;
}

engine::Ref<engine::Sprite> LoadMaterialIcon(CraftingCurrency currency) {
  engine::Ref<AssetLoader> loader = DynamicRef<>::FindByType<AssetLoader>();
  if (!loader) return {};
  return loader->Load<engine::Sprite>(AssetLoader::MirelleAssetBundle::Crafting,
                                      CraftingAssetUtil::GetAddressableName(currency));
}

}  // namespace Corvane
