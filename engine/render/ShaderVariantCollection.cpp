/*
 * Makes a collection that carries the given variant count and starts out not warmed up.
 */
#include "engine/render/ShaderVariantCollection.h"

namespace engine {

Ref<ShaderVariantCollection> ShaderVariantCollection::Create(int32_t variantCount) {
  Ref<ShaderVariantCollection> c = CreateInstance<ShaderVariantCollection>();
  c->variantCount_ = variantCount;
  return c;
}

}  // namespace engine
