/*
 * Gives a filter a mesh of its own to edit.
 */
#include "engine/render/MeshFilter.h"

#include "engine/render/Mesh.h"

namespace engine {

void MeshFilter::SetSharedMesh(Ref<Mesh> mesh) { sharedMesh_ = std::move(mesh); }

Ref<Mesh> MeshFilter::mesh() {
  // The copy counts only while it is still the shared mesh; once another mesh is assigned, the
  // next call copies that one.
  if (instance_ && instance_ == sharedMesh_) return instance_;
  if (!sharedMesh_) {
    instance_ = sharedMesh_ = Mesh::Create();
    return instance_;
  }
  instance_ = Mesh::Create(*sharedMesh_);
  instance_->SetName(sharedMesh_->name() + " Instance");
  sharedMesh_ = instance_;
  return instance_;
}

}  // namespace engine
