#pragma once

#include <cstdint>
#include <optional>
#include <utility>
#include <variant>
#include <vector>

#include "engine/Object.h"
#include "engine/math/Color.h"
#include "engine/math/Vector4.h"

namespace engine {

class Texture;

// Shader property values by property id, as materials and property blocks
// keep them. Numbers (floats and ints alike) are floats; colours and vectors
// are four floats; textures are handles with a scale and offset (x, y scale,
// z, w offset). A value keeps the kind it was last set as. Kept as small
// sorted lists: a sheet holds a few values and is copied often (property
// blocks are read, changed and written back).
class PropertySheet {
 public:
  using Value = std::variant<float, Color, Vector4, Ref<Texture>>;

  void Set(int32_t id, Value v);
  const Value* Find(int32_t id) const;
  std::optional<float> Float(int32_t id) const;
  std::optional<Color> ColorOf(int32_t id) const;      // a vector reads as a colour
  std::optional<Vector4> VectorOf(int32_t id) const;   // a colour reads as a vector
  std::optional<Ref<Texture>> TextureOf(int32_t id) const;

  void SetTextureScaleOffset(int32_t id, Vector4 st);
  std::optional<Vector4> TextureScaleOffset(int32_t id) const;

  bool empty() const { return values_.empty() && scaleOffset_.empty(); }
  void Clear() {
    values_.clear();
    scaleOffset_.clear();
  }

 private:
  template <class T>
  static void Put(std::vector<std::pair<int32_t, T>>& list, int32_t id, T v);
  template <class T>
  static const T* Get(const std::vector<std::pair<int32_t, T>>& list, int32_t id);

  std::vector<std::pair<int32_t, Value>> values_;  // by id
  std::vector<std::pair<int32_t, Vector4>> scaleOffset_;
};

}  // namespace engine
