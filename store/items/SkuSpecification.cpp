/*
 * Finds the name a display asset is stored under and keeps its per-place templates in two parallel
 * lists. Lookup and update go by index up to the shorter list's length, and the first entry of a
 * place wins.
 */
#include "store/items/SkuSpecification.h"

#include <algorithm>
#include <typeindex>

#include "engine/TypeRegistration.h"
#include "store/items/BaseSkuAsset.h"

ENGINE_TYPE(Corvane::SkuSpecification, engine::DataAsset);
ENGINE_TYPE(Corvane::Scripts::Rewards::SkuAggregateSpecification, Corvane::SkuSpecification);

namespace Corvane {

std::string SkuSpecification::AddressableName() const {
  if (!UiPrefab) return {};
  if (UsePrefabName) return UiPrefab->name();
  engine::Ref<BaseSkuAsset> asset = UiPrefab->GetComponent<BaseSkuAsset>();
  if (!asset) return {};
  // typeid on a reference yields the class of the object itself, such as CurrencySkuAsset, rather
  // than BaseSkuAsset.
  const BaseSkuAsset& shown = *asset;
  return engine::TypeRegistry::of(std::type_index(typeid(shown))).name;
}

engine::Ref<engine::GameObject> SkuSpecification::TemplateFor(SkuContext context) const {
  const std::size_t n = std::min(ContextToAssetMapKeys.size(), ContextToAssetMapValues.size());
  for (std::size_t i = 0; i < n; ++i)
    if (ContextToAssetMapKeys[i] == context) return ContextToAssetMapValues[i];
  return {};
}

void SkuSpecification::SetContextTemplate(SkuContext context, engine::Ref<engine::GameObject> prefab) {
  const std::size_t n = std::min(ContextToAssetMapKeys.size(), ContextToAssetMapValues.size());
  // Cut both lists to the common length first: with 3 keys and 2 templates, appending at once
  // would pair the new template with the old third key.
  ContextToAssetMapKeys.resize(n);
  ContextToAssetMapValues.resize(n);
  for (std::size_t i = 0; i < n; ++i) {
    if (ContextToAssetMapKeys[i] == context) {
      ContextToAssetMapValues[i] = std::move(prefab);
      return;
    }
  }
  ContextToAssetMapKeys.push_back(context);
  ContextToAssetMapValues.push_back(std::move(prefab));
}

}  // namespace Corvane
