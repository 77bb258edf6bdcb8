#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/DataAsset.h"
#include "engine/math/Bounds.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

// Geometry: vertices with optional normals, uvs and colours, triangles as
// vertex index triples, named blend shapes, and local bounds that follow
// the vertices (recomputed whenever they are set). Main thread only.
class Mesh : public DataAsset {
 public:
  static Ref<Mesh> Create(std::string name = "");
  static Ref<Mesh> Create(const Mesh& source);  // a copy of every field

  const std::vector<Vector3>& vertices() const { return vertices_; }
  void SetVertices(std::vector<Vector3> v);
  int32_t vertexCount() const { return static_cast<int32_t>(vertices_.size()); }
  const std::vector<Vector3>& normals() const { return normals_; }
  void SetNormals(std::vector<Vector3> n) { normals_ = std::move(n); }
  const std::vector<Vector2>& uv() const { return uv_; }
  void SetUV(std::vector<Vector2> uv) { uv_ = std::move(uv); }
  const std::vector<Color>& colors() const { return colors_; }
  void SetColors(std::vector<Color> c) { colors_ = std::move(c); }
  const std::vector<int32_t>& triangles() const { return triangles_; }
  // Throws std::invalid_argument when the count is not a multiple of 3 or an
  // index is outside the vertices.
  void SetTriangles(std::vector<int32_t> t);

  Bounds bounds() const { return bounds_; }
  void SetBounds(Bounds b) { bounds_ = b; }
  void RecalculateBounds();
  void Clear();

  int32_t blendShapeCount() const { return static_cast<int32_t>(blendShapes_.size()); }
  // "" for an index outside 0..count-1.
  std::string GetBlendShapeName(int32_t index) const;
  // -1 when there is none of that name.
  int32_t GetBlendShapeIndex(std::string_view name) const;
  // Adds a blend shape (names are unique; a name given again is refused and -1 returned).
  int32_t AddBlendShape(std::string name);

  Mesh() = default;

 private:
  std::vector<Vector3> vertices_;
  std::vector<Vector3> normals_;
  std::vector<Vector2> uv_;
  std::vector<Color> colors_;
  std::vector<int32_t> triangles_;
  std::vector<std::string> blendShapes_;
  Bounds bounds_;
};

}  // namespace engine
