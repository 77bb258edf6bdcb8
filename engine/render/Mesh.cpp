/*
 * Creates and copies meshes and checks the data put into them. Vertices must be set before
 * triangles, because SetTriangles checks each index against the vertices held at that moment.
 */
#include "engine/render/Mesh.h"

#include <algorithm>
#include <stdexcept>

namespace engine {

Ref<Mesh> Mesh::Create(std::string name) {
  Ref<Mesh> m = CreateInstance<Mesh>();
  m->SetName(std::move(name));
  return m;
}

Ref<Mesh> Mesh::Create(const Mesh& source) {
  Ref<Mesh> m = CreateInstance<Mesh>();
  m->SetName(source.name());
  m->vertices_ = source.vertices_;
  m->normals_ = source.normals_;
  m->uv_ = source.uv_;
  m->colors_ = source.colors_;
  m->triangles_ = source.triangles_;
  m->blendShapes_ = source.blendShapes_;
  m->bounds_ = source.bounds_;
  return m;
}

void Mesh::SetVertices(std::vector<Vector3> v) {
  vertices_ = std::move(v);
  RecalculateBounds();
}

void Mesh::SetTriangles(std::vector<int32_t> t) {
  // Both checks run before the member is assigned, so a throw leaves the old triangles in place.
  if (t.size() % 3 != 0) throw std::invalid_argument("triangle indices come in threes");
  const auto n = static_cast<int64_t>(vertices_.size());
  if (std::any_of(t.begin(), t.end(), [n](int32_t i) { return i < 0 || i >= n; }))
    throw std::invalid_argument("a triangle index is outside the vertices");
  triangles_ = std::move(t);
}

void Mesh::RecalculateBounds() {
  if (vertices_.empty()) {
    bounds_ = Bounds();
    return;
  }
  // Starting from the first vertex with zero size keeps the origin out: vertices at x 5 and 7 give
  // 5 to 7, where a start at the origin would give 0 to 7.
  Bounds b(vertices_.front(), Vector3());
  for (const Vector3& v : vertices_) b.Encapsulate(v);
  bounds_ = b;
}

void Mesh::Clear() {
  vertices_.clear();
  normals_.clear();
  uv_.clear();
  colors_.clear();
  triangles_.clear();
  bounds_ = Bounds();
}

std::string Mesh::GetBlendShapeName(int32_t index) const {
  if (index < 0 || index >= blendShapeCount()) return {};
  return blendShapes_[static_cast<std::size_t>(index)];
}

int32_t Mesh::GetBlendShapeIndex(std::string_view name) const {
  for (std::size_t i = 0; i < blendShapes_.size(); ++i)
    if (blendShapes_[i] == name) return static_cast<int32_t>(i);
  return -1;
}

int32_t Mesh::AddBlendShape(std::string name) {
  // An empty name is refused as well, since GetBlendShapeName returns one to say that an index is
  // out of range.
  if (name.empty() || GetBlendShapeIndex(name) >= 0) return -1;
  blendShapes_.push_back(std::move(name));
  return blendShapeCount() - 1;
}

}  // namespace engine
