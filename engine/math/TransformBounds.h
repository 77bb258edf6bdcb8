#pragma once

#include "engine/math/Bounds.h"
#include "engine/math/Matrix4x4.h"

namespace engine {

// The axis-aligned box around a box after the transform m (its eight corners).
inline Bounds TransformBounds(const Matrix4x4& m, const Bounds& box) {
  Bounds out(m.MultiplyPoint3x4(box.center), Vector3());
  const Vector3 e = box.extents;
  for (int i = 0; i < 8; ++i)
    out.Encapsulate(m.MultiplyPoint3x4(box.center + Vector3(i & 1 ? e.x : -e.x, i & 2 ? e.y : -e.y, i & 4 ? e.z : -e.z)));
  return out;
}

}  // namespace engine
