#include "engine/render/ShaderVariantCollection.h"

#include "engine/TypeRegistration.h"

ENGINE_TYPE(engine::ShaderVariantCollection, engine::DataAsset);

namespace engine {

Ref<ShaderVariantCollection> ShaderVariantCollection::Create(int32_t variantCount) {
  Ref<ShaderVariantCollection> c = CreateInstance<ShaderVariantCollection>();
  c->variantCount_ = variantCount;
  return c;
}

}  // namespace engine
