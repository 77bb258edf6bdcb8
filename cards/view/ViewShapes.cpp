/*
 * Builds the flat rectangles and centred labels that code-made views are put together from.
 * Rectangle meshes sit in a cache keyed by exact width and height, so parts of equal size share
 * one mesh, and editing it through one part would change them all.
 */
#include "cards/view/ViewShapes.h"

#include <map>
#include <utility>

#include "engine/Transform.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"

namespace Corvane {

void GiveFlatShape(engine::GameObject& part, engine::Vector2 size) {
  // One mesh per size, shared by the views (made again once the engine that
  // held it is gone).
  static std::map<std::pair<float, float>, engine::Ref<engine::Mesh>> shapes;
  engine::Ref<engine::Mesh>& mesh = shapes[{size.x, size.y}];
  if (!mesh) {
    const float x = size.x / 2.0f, y = size.y / 2.0f;
    mesh = engine::Mesh::Create("Flat shape");
    mesh->SetVertices({{-x, -y, 0.0f}, {x, -y, 0.0f}, {x, y, 0.0f}, {-x, y, 0.0f}});
    // Both triangles run clockwise with x to the right and y up: 0, 2, 1 is bottom left, top
    // right, bottom right.
    mesh->SetTriangles({0, 2, 1, 0, 3, 2});
  }
  // An existing filter is reused, so giving a part a second size swaps its mesh.
  engine::Ref<engine::MeshFilter> filter = part.GetComponent<engine::MeshFilter>();
  if (!filter) filter = part.AddComponent<engine::MeshFilter>();
  filter->SetSharedMesh(mesh);
}

void PlaceText(engine::TextGraphic& text, engine::Vector3 at, float size) {
  text.transform().SetLocalPosition(at);
  text.SetFontSize(size);
  text.SetAlignment(engine::TextAnchor::MiddleCenter);
}

}  // namespace Corvane
