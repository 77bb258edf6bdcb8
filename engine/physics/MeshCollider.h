#pragma once

#include "engine/physics/Collider.h"
#include "engine/render/Mesh.h"

namespace engine {

// A mesh's shape, taken as the mesh's bounding box in the object's own space.
class MeshCollider : public Collider {
 public:
  const Ref<Mesh>& sharedMesh() const { return sharedMesh_; }
  void SetSharedMesh(Ref<Mesh> m) { sharedMesh_ = std::move(m); }
  Bounds bounds() const override;

 protected:
  bool Intersect(const Ray& ray, float& t, Vector3& normal) const override;

 private:
  Ref<Mesh> sharedMesh_;

  BOOST_DESCRIBE_CLASS(MeshCollider, (Collider), (), (), (sharedMesh_))
};

}  // namespace engine
