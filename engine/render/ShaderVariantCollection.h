#pragma once

#include <cstdint>

#include "engine/DataAsset.h"

namespace engine {

// A set of shader variants to prepare before they are first needed. Nothing
// compiles here: WarmUp marks the set ready at once.
class ShaderVariantCollection : public DataAsset {
 public:
  static Ref<ShaderVariantCollection> Create(int32_t variantCount = 0);
  void WarmUp() { isWarmedUp_ = true; }
  bool isWarmedUp() const { return isWarmedUp_; }
  int32_t variantCount() const { return variantCount_; }
  void Clear() { isWarmedUp_ = false; }

  ShaderVariantCollection() = default;

 private:
  int32_t variantCount_ = 0;
  bool isWarmedUp_ = false;
};

}  // namespace engine
