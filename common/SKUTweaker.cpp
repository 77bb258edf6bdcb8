#include "common/SKUTweaker.h"

#include "common/OrientationTweaker.h"
#include "engine/TypeRegistration.h"

ENGINE_TYPE(Drovask::Tweaker::SKUTweaker, Drovask::Tweaker::Tweaker);
ENGINE_TYPE(Drovask::Tweaker::OrientationTweaker, Drovask::Tweaker::SKUTweaker);

namespace Drovask::Tweaker {

std::vector<engine::Ref<Tweaker>> SKUTweaker::GetCurrentPossibles() {
  std::vector<engine::Ref<Tweaker>> kept;
  for (const auto& candidate : Tweaker::GetCurrentPossibles()) {
    auto sku = candidate.as<SKUTweaker>();
    if (!sku) continue;
    if (sku->MySKU == _activeSKU) sku->_priority += PrioritySKU;
    if (sku->MySKU == _activeSKU || sku->MySKU == AnySKU || sku->MySKU.empty()) kept.push_back(candidate);
  }
  return kept;
}

engine::Ref<SKUTweaker> SKUTweaker::Active() {
  if (!_cachedItemSKU || _cacheVersionSKU != CacheVersion) {
    _cachedItemSKU = DecideBest(SKUTweaker::GetCurrentPossibles()).as<SKUTweaker>();
    _cacheVersionSKU = CacheVersion;
  }
  return _cachedItemSKU;
}

std::vector<engine::Ref<Tweaker>> OrientationTweaker::GetCurrentPossibles() {
  std::vector<engine::Ref<Tweaker>> kept;
  for (const auto& candidate : SKUTweaker::GetCurrentPossibles()) {
    auto o = candidate.as<OrientationTweaker>();
    if (!o) continue;
    if (o->MyOrientation == _activeOrientation) o->_priority += PriorityOrientation;
    if (o->MyOrientation == _activeOrientation || o->MyOrientation == AnyOrientation) kept.push_back(candidate);
  }
  return kept;
}

engine::Ref<OrientationTweaker> OrientationTweaker::Active() {
  if (!_cachedItemOrient || _cacheVersionOrient != CacheVersion) {
    _cachedItemOrient = DecideBest(OrientationTweaker::GetCurrentPossibles()).as<OrientationTweaker>();
    _cacheVersionOrient = CacheVersion;
  }
  return _cachedItemOrient;
}

}  // namespace Drovask::Tweaker
