/*
 * Keeps blend shape weights for the current mesh and takes its box from that mesh. The calls by
 * name look up the index and pass it to the calls by index, where IndexOk decides whether it is
 * valid. Weights are stored only once one is set; until then each reads 0.
 */
#include "engine/render/SkinnedMeshRenderer.h"

#include <cmath>

#include "engine/Debug.h"
#include "engine/Transform.h"

namespace engine {

void SkinnedMeshRenderer::SetSharedMesh(Ref<Mesh> mesh) {
  sharedMesh_ = std::move(mesh);
  // Weights belong to the old mesh's shape indices, so a new mesh starts with all of them at 0.
  weights_.clear();
}

bool SkinnedMeshRenderer::IndexOk(int32_t index) const {
  return sharedMesh_ && index >= 0 && index < sharedMesh_->blendShapeCount();
}

float SkinnedMeshRenderer::GetBlendShapeWeight(int32_t index) const {
  if (!IndexOk(index)) return 0.0f;
  const auto i = static_cast<std::size_t>(index);
  return i < weights_.size() ? weights_[i] : 0.0f;
}

void SkinnedMeshRenderer::SetBlendShapeWeight(int32_t index, float weight) {
  if (!IndexOk(index)) {
    Debug::LogError("SetBlendShapeWeight: blend shape " + std::to_string(index) + " is out of range");
    return;
  }
  if (std::isnan(weight)) {
    Debug::LogError("SetBlendShapeWeight: the weight is not a number");
    return;
  }
  const auto i = static_cast<std::size_t>(index);
  // The list grows to the mesh's full shape count at once: setting shape 1 of 2 first leaves shape
  // 0 at 0.
  if (weights_.size() <= i) weights_.resize(static_cast<std::size_t>(sharedMesh_->blendShapeCount()), 0.0f);
  weights_[i] = weight;
}

float SkinnedMeshRenderer::GetBlendShapeWeight(std::string_view name) const {
  return sharedMesh_ ? GetBlendShapeWeight(sharedMesh_->GetBlendShapeIndex(name)) : 0.0f;
}

void SkinnedMeshRenderer::SetBlendShapeWeight(std::string_view name, float weight) {
  // With no mesh the index is -1, so both cases share the error below.
  const int32_t index = sharedMesh_ ? sharedMesh_->GetBlendShapeIndex(name) : -1;
  if (index < 0) {
    Debug::LogError("SetBlendShapeWeight: the mesh has no blend shape '" + std::string(name) + "'", this);
    return;
  }
  SetBlendShapeWeight(index, weight);
}

Bounds SkinnedMeshRenderer::localBounds() const { return sharedMesh_ ? sharedMesh_->bounds() : Bounds(); }

}  // namespace engine
