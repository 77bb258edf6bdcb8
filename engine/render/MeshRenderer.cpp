#include "engine/render/MeshRenderer.h"

#include "engine/GameObject.h"
#include "engine/TypeRegistration.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"

ENGINE_TYPE(engine::MeshRenderer, engine::Renderer);

namespace engine {

Bounds MeshRenderer::localBounds() const {
  if (auto filter = GetComponent<MeshFilter>())
    if (const Mesh* mesh = filter->sharedMesh().get()) return mesh->bounds();
  return {};
}

}  // namespace engine
