#pragma once

#include <cstdint>
#include <optional>
#include <unordered_map>
#include <variant>

#include "engine/Object.h"
#include "engine/math/Color.h"
#include "engine/math/Vector4.h"

namespace engine {

class Texture;

// Shader property values by property id, as materials and property blocks
// keep them. Numbers (floats and ints alike) are floats; colours and vectors
// are four floats; textures are handles with a scale and offset (x, y scale,
// z, w offset). A value keeps the kind it was last set as.
class PropertySheet {
 public:
  using Value = std::variant<float, Color, Vector4, Ref<Texture>>;

  void Set(int32_t id, Value v) { values_[id] = std::move(v); }
  const Value* Find(int32_t id) const {
    auto it = values_.find(id);
    return it == values_.end() ? nullptr : &it->second;
  }
  std::optional<float> Float(int32_t id) const;
  std::optional<Color> ColorOf(int32_t id) const;      // a vector reads as a colour
  std::optional<Vector4> VectorOf(int32_t id) const;   // a colour reads as a vector
  std::optional<Ref<Texture>> TextureOf(int32_t id) const;

  void SetTextureScaleOffset(int32_t id, Vector4 st) { scaleOffset_[id] = st; }
  std::optional<Vector4> TextureScaleOffset(int32_t id) const;

  bool empty() const { return values_.empty() && scaleOffset_.empty(); }
  void Clear() {
    values_.clear();
    scaleOffset_.clear();
  }

 private:
  std::unordered_map<int32_t, Value> values_;
  std::unordered_map<int32_t, Vector4> scaleOffset_;
};

}  // namespace engine
