#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "engine/Object.h"
#include "engine/math/Color.h"
#include "engine/math/Vector4.h"
#include "engine/render/PropertySheet.h"

namespace engine {

class Texture;

// The shader-property accessors that materials and property blocks share,
// by name or by id (Shader::PropertyToID). Ints are stored as floats and read
// back truncated. A property never set reads as the owner's default (a
// material: its shader's declared default) or as zero, black, or no texture.
class PropertyValues {
 public:
  virtual ~PropertyValues() = default;

  void SetFloat(int32_t id, float v) { Put(id, v); }
  void SetInt(int32_t id, int32_t v) { Put(id, static_cast<float>(v)); }
  void SetColor(int32_t id, Color v) { Put(id, v); }
  void SetVector(int32_t id, Vector4 v) { Put(id, v); }
  void SetTexture(int32_t id, Ref<Texture> v) { Put(id, std::move(v)); }
  float GetFloat(int32_t id) const;
  int32_t GetInt(int32_t id) const;
  Color GetColor(int32_t id) const;
  Vector4 GetVector(int32_t id) const;
  Ref<Texture> GetTexture(int32_t id) const;

  void SetFloat(std::string_view name, float v) { SetFloat(Id(name), v); }
  void SetInt(std::string_view name, int32_t v) { SetInt(Id(name), v); }
  void SetColor(std::string_view name, Color v) { SetColor(Id(name), v); }
  void SetVector(std::string_view name, Vector4 v) { SetVector(Id(name), v); }
  void SetTexture(std::string_view name, Ref<Texture> v) { SetTexture(Id(name), std::move(v)); }
  float GetFloat(std::string_view name) const { return GetFloat(Id(name)); }
  int32_t GetInt(std::string_view name) const { return GetInt(Id(name)); }
  Color GetColor(std::string_view name) const { return GetColor(Id(name)); }
  Vector4 GetVector(std::string_view name) const { return GetVector(Id(name)); }
  Ref<Texture> GetTexture(std::string_view name) const { return GetTexture(Id(name)); }

  // Only the values set here, without defaults.
  const PropertySheet& values() const { return sheet_; }

 protected:
  PropertyValues() = default;
  PropertyValues(const PropertyValues&) = default;
  PropertyValues& operator=(const PropertyValues&) = default;
  static int32_t Id(std::string_view name);
  // The value of a property never set here.
  virtual std::optional<Vector4> DefaultOf(int32_t /*id*/) const { return std::nullopt; }
  void Put(int32_t id, PropertySheet::Value v) { sheet_.Set(id, std::move(v)); }
  PropertySheet sheet_;
};

}  // namespace engine
