#pragma once

#include <cstdint>
#include <string_view>

#include "engine/DataAsset.h"
#include "engine/math/Vector2.h"
#include "engine/render/PropertyValues.h"

namespace engine {

class Shader;
class Texture;

// A shader with values for its properties. HasProperty is true only for
// the properties the shader declares; values of other names may be set and
// read back but mean nothing to the shader. An unset declared property reads
// as the shader's default. Materials are assets: Destroy(material) makes
// every handle to it absent. Main thread only.
class Material : public DataAsset, public PropertyValues {
 public:
  static Ref<Material> Create(Ref<Shader> shader);
  // A copy of the source's shader, values and name.
  static Ref<Material> Create(const Material& source);

  const Ref<Shader>& shader() const { return shader_; }
  void SetShader(Ref<Shader> shader) { shader_ = std::move(shader); }
  bool HasProperty(int32_t id) const;
  bool HasProperty(std::string_view name) const;

  // "_Color" and "_MainTex".
  Color color() const { return GetColor(ColorId()); }
  void SetColor(Color c) { PropertyValues::SetColor(ColorId(), c); }
  using PropertyValues::SetColor;
  Ref<Texture> mainTexture() const { return GetTexture(MainTexId()); }
  void SetMainTexture(Ref<Texture> t) { SetTexture(MainTexId(), std::move(t)); }

  // Texture tiling and offset of a texture property; (1, 1) and (0, 0) when unset.
  Vector2 GetTextureScale(std::string_view name) const;
  Vector2 GetTextureOffset(std::string_view name) const;
  void SetTextureScale(std::string_view name, Vector2 scale);
  void SetTextureOffset(std::string_view name, Vector2 offset);

  // Draw order; -1 uses the shader's.
  int32_t renderQueue() const { return renderQueue_; }
  void SetRenderQueue(int32_t q) { renderQueue_ = q; }

  Material() = default;

 protected:
  std::optional<Vector4> DefaultOf(int32_t id) const override;

 private:
  static int32_t ColorId();
  static int32_t MainTexId();
  Vector4 ScaleOffset(std::string_view name) const;
  Ref<Shader> shader_;
  int32_t renderQueue_ = -1;
};

}  // namespace engine
