#pragma once

#include <optional>
#include <string>
#include <vector>

#include <boost/describe/class.hpp>

#include "common/Tweaker.h"

namespace Drovask::Tweaker {

// A tuning asset tagged with the device layout class (SKU) it is for. A
// candidate for the active SKU gets PrioritySKU; candidates for another SKU
// are dropped (an empty tag or AnySKU fits every SKU). The choice is cached
// until the selection inputs change.
class SKUTweaker : public Tweaker {
 public:
  // Tag of variants for every SKU; the device-layout control names it.
  static inline std::string AnySKU;
  static inline std::optional<std::vector<std::string>> AllSKUs;
  static inline float PrioritySKU = 1000.0f;

  static const std::string& ActiveSKU() { return _activeSKU; }
  static void SetActiveSKU(std::string sku) {
    _activeSKU = std::move(sku);
    InvalidateCache();
  }

  // This variant's SKU tag.
  std::string MySKU = AnySKU;

  std::vector<engine::Ref<Tweaker>> GetCurrentPossibles() override;
  // The cached choice (absent when the best is no SKU variant).
  engine::Ref<SKUTweaker> Active();

 protected:
  SKUTweaker() = default;

 private:
  static inline std::string _activeSKU = "<unknownSKU>";
  int32_t _cacheVersionSKU = 0;
  engine::Ref<SKUTweaker> _cachedItemSKU;

  BOOST_DESCRIBE_CLASS(SKUTweaker, (Tweaker), (MySKU), (), ())
};

}  // namespace Drovask::Tweaker
