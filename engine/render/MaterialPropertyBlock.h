#pragma once

#include "engine/render/PropertyValues.h"

namespace engine {

// Shader property overrides for one renderer (or one material slot of it),
// leaving the shared material untouched. A plain value: renderers keep
// copies, so the usual use is read (GetPropertyBlock), change, write back
// (SetPropertyBlock).
class MaterialPropertyBlock : public PropertyValues {
 public:
  MaterialPropertyBlock() = default;
  MaterialPropertyBlock(const MaterialPropertyBlock&) = default;
  MaterialPropertyBlock& operator=(const MaterialPropertyBlock&) = default;

  bool isEmpty() const { return sheet_.empty(); }
  void Clear() { sheet_.Clear(); }
};

}  // namespace engine
