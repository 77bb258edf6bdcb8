#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

namespace engine {

class Transform;

// Shows a deformable mesh. Each blend shape of the mesh has a weight,
// normally 0..100 (the value is kept as given; NaN is refused); indices
// outside the mesh's blend shapes are refused with an error line and read 0.
class SkinnedMeshRenderer : public Renderer {
 public:
  const Ref<Mesh>& sharedMesh() const { return sharedMesh_; }
  void SetSharedMesh(Ref<Mesh> mesh);
  float GetBlendShapeWeight(int32_t index) const;
  void SetBlendShapeWeight(int32_t index, float weight);
  // By the mesh's blend shape name: an unknown name reads 0 and is refused
  // on write with an error line, as a bad index is.
  float GetBlendShapeWeight(std::string_view name) const;
  void SetBlendShapeWeight(std::string_view name, float weight);
  const Ref<Transform>& rootBone() const { return rootBone_; }
  void SetRootBone(Ref<Transform> bone) { rootBone_ = std::move(bone); }
  Bounds localBounds() const override;

 private:
  bool IndexOk(int32_t index) const;
  Ref<Mesh> sharedMesh_;
  Ref<Transform> rootBone_;
  std::vector<float> weights_;

  BOOST_DESCRIBE_CLASS(SkinnedMeshRenderer, (Renderer), (), (), (sharedMesh_, rootBone_, weights_))
};

}  // namespace engine
