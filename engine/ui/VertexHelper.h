#pragma once

#include <cstdint>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

struct UIVertex {
  Vector3 position{};
  Color color = Color::white();
  Vector2 uv0{};
};

// The mesh a graphic builds: vertices and triangles (index triples), in the
// graphic's local space. Kept so tests can read what would be drawn.
class VertexHelper {
 public:
  void Clear() {
    vertices_.clear();
    indices_.clear();
  }
  int32_t currentVertCount() const { return static_cast<int32_t>(vertices_.size()); }
  int32_t currentIndexCount() const { return static_cast<int32_t>(indices_.size()); }
  void AddVert(const UIVertex& v) { vertices_.push_back(v); }
  void AddTriangle(int32_t a, int32_t b, int32_t c) { indices_.insert(indices_.end(), {a, b, c}); }
  // Four corners (bottom-left, top-left, top-right, bottom-right) as two triangles.
  void AddQuad(Vector3 bl, Vector3 tl, Vector3 tr, Vector3 br, Color color) {
    const int32_t i = currentVertCount();
    AddVert({bl, color, {0, 0}});
    AddVert({tl, color, {0, 1}});
    AddVert({tr, color, {1, 1}});
    AddVert({br, color, {1, 0}});
    AddTriangle(i, i + 1, i + 2);
    AddTriangle(i + 2, i + 3, i);
  }
  const std::vector<UIVertex>& vertices() const { return vertices_; }
  // For edits after the build (curving text, per-vertex colours).
  std::vector<UIVertex>& vertices() { return vertices_; }
  const std::vector<int32_t>& indices() const { return indices_; }

 private:
  std::vector<UIVertex> vertices_;
  std::vector<int32_t> indices_;
};

}  // namespace engine
