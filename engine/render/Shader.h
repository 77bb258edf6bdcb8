#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/DataAsset.h"
#include "engine/math/Vector4.h"

namespace engine {

enum class ShaderPropertyType { Color, Vector, Float, Range, Texture, Int };

// One property a shader declares. The default is read as a colour (r, g, b,
// a = x, y, z, w), a vector, or a number (x); textures default to none.
struct ShaderProperty {
  std::string name;
  ShaderPropertyType type = ShaderPropertyType::Float;
  Vector4 defaultValue;
};

// A shader as the game sees it: a name and the properties it declares. Only
// declared properties exist for a material's HasProperty; values of other
// names are kept but mean nothing to the shader.
//
// Property ids (PropertyToID) are process-wide: one id per name, never 0,
// the same for every shader; safe from any thread. Shaders are found by name
// among those created in the current engine. Main thread only otherwise.
class Shader : public DataAsset {
 public:
  // A new shader; a later one of the same name replaces it for Find.
  // Properties named twice keep the first declaration.
  static Ref<Shader> Create(std::string name, std::vector<ShaderProperty> properties);
  static Ref<Shader> Find(std::string_view name);
  static int32_t PropertyToID(std::string_view name);
  // The name of an id, or "" for an id never handed out.
  static std::string IDToName(int32_t id);

  const std::vector<ShaderProperty>& properties() const { return properties_; }
  // The declaration of a property, or null.
  const ShaderProperty* FindProperty(int32_t id) const;
  bool HasProperty(int32_t id) const { return FindProperty(id) != nullptr; }
  int32_t GetPropertyCount() const { return static_cast<int32_t>(properties_.size()); }

  Shader() = default;

 private:
  std::vector<ShaderProperty> properties_;
  std::vector<int32_t> ids_;  // parallel to properties_
};

}  // namespace engine
