/*
 * Takes the local bounds from the shared mesh of the MeshFilter on the same object, or default
 * bounds without a filter or mesh.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/GameObject.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"

namespace engine {

Bounds MeshRenderer::localBounds() const {
  if (auto filter = GetComponent<MeshFilter>())
    if (const Mesh* mesh = filter->sharedMesh().get()) return mesh->bounds();
  return {};
}

}  // namespace engine
