#pragma once

#include <cstdint>
#include <vector>

#include <boost/describe/enum.hpp>

#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

namespace engine {

enum class ParticleSystemRenderMode { Billboard, Stretch, HorizontalBillboard, VerticalBillboard, Mesh };
BOOST_DESCRIBE_ENUM(ParticleSystemRenderMode, Billboard, Stretch, HorizontalBillboard, VerticalBillboard, Mesh)

// Shows the particles of the ParticleSystem on its object, as billboards or
// as meshes; its bounds enclose the live particles and their sizes.
class ParticleSystemRenderer : public Renderer {
 public:
  ParticleSystemRenderMode renderMode() const { return renderMode_; }
  void SetRenderMode(ParticleSystemRenderMode m) { renderMode_ = m; }
  Ref<Mesh> mesh() const { return meshes_.empty() ? Ref<Mesh>() : meshes_[0]; }
  void SetMesh(Ref<Mesh> m) { meshes_ = {std::move(m)}; }
  const std::vector<Ref<Mesh>>& meshes() const { return meshes_; }
  // The first `size` meshes (all when -1).
  void SetMeshes(const std::vector<Ref<Mesh>>& meshes, int32_t size = -1);
  int32_t meshCount() const { return static_cast<int32_t>(meshes_.size()); }

  Bounds bounds() const override;

 private:
  ParticleSystemRenderMode renderMode_ = ParticleSystemRenderMode::Billboard;
  std::vector<Ref<Mesh>> meshes_;

  BOOST_DESCRIBE_CLASS(ParticleSystemRenderer, (Renderer), (), (), (renderMode_, meshes_))
};

}  // namespace engine
