#pragma once

#include <boost/describe/class.hpp>

#include "engine/Component.h"
#include "engine/render/Mesh.h"

namespace engine {


// The mesh a MeshRenderer on the same object draws. `mesh()` makes this
// filter's own copy of the shared mesh on first use and returns it after;
// `sharedMesh` stays the asset.
class MeshFilter : public Component {
 public:
  const Ref<Mesh>& sharedMesh() const { return sharedMesh_; }
  void SetSharedMesh(Ref<Mesh> mesh);
  Ref<Mesh> mesh();
  void SetMesh(Ref<Mesh> mesh) { SetSharedMesh(std::move(mesh)); }

 private:
  Ref<Mesh> sharedMesh_;
  Ref<Mesh> instance_;  // the copy mesh() made, while it is the shared mesh

  BOOST_DESCRIBE_CLASS(MeshFilter, (Component), (), (), (sharedMesh_))
};

}  // namespace engine
