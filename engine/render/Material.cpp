/*
 * Creates materials and answers what needs both a material's own values and its shader. Values
 * live in the sheet inherited from PropertyValues, whose numeric and colour getters call DefaultOf
 * when the sheet has nothing that fits; that is how shader defaults come through.
 */
#include "engine/render/Material.h"

#include "engine/render/Shader.h"
#include "engine/render/Texture.h"

namespace engine {

Ref<Material> Material::Create(Ref<Shader> shader) {
  Ref<Material> m = CreateInstance<Material>();
  // The name must be read before the next line moves the handle away.
  if (shader) m->SetName(shader->name());
  m->shader_ = std::move(shader);
  return m;
}

Ref<Material> Material::Create(const Material& source) {
  Ref<Material> m = CreateInstance<Material>();
  m->SetName(source.name());
  m->shader_ = source.shader_;
  // The sheet is copied by value, so later sets on one material do not reach the other, while
  // shader and textures stay shared handles.
  m->sheet_ = source.sheet_;
  m->renderQueue_ = source.renderQueue_;
  return m;
}

bool Material::HasProperty(int32_t id) const { return shader_ && shader_->HasProperty(id); }
bool Material::HasProperty(std::string_view name) const { return HasProperty(Shader::PropertyToID(name)); }

std::optional<Vector4> Material::DefaultOf(int32_t id) const {
  if (!shader_) return std::nullopt;
  if (const ShaderProperty* p = shader_->FindProperty(id)) {
    // Textures have no four-float default, so reading an unset one as a number falls through to
    // the getter's zero.
    if (p->type != ShaderPropertyType::Texture) return p->defaultValue;
  }
  return std::nullopt;
}

int32_t Material::ColorId() {
  static const int32_t id = Shader::PropertyToID("_Color");
  return id;
}

int32_t Material::MainTexId() {
  static const int32_t id = Shader::PropertyToID("_MainTex");
  return id;
}

Vector4 Material::ScaleOffset(std::string_view name) const {
  return sheet_.TextureScaleOffset(Shader::PropertyToID(name)).value_or(Vector4(1.0f, 1.0f, 0.0f, 0.0f));
}

Vector2 Material::GetTextureScale(std::string_view name) const {
  const Vector4 st = ScaleOffset(name);
  return {st.x, st.y};
}

Vector2 Material::GetTextureOffset(std::string_view name) const {
  const Vector4 st = ScaleOffset(name);
  return {st.z, st.w};
}

void Material::SetTextureScale(std::string_view name, Vector2 scale) {
  // Scale and offset share one Vector4, so start from the current one to keep the other half: (1,
  // 1, 0.5, 0.25) with scale (2, 3) becomes (2, 3, 0.5, 0.25).
  Vector4 st = ScaleOffset(name);
  st.x = scale.x;
  st.y = scale.y;
  sheet_.SetTextureScaleOffset(Shader::PropertyToID(name), st);
}

void Material::SetTextureOffset(std::string_view name, Vector2 offset) {
  Vector4 st = ScaleOffset(name);
  st.z = offset.x;
  st.w = offset.y;
  sheet_.SetTextureScaleOffset(Shader::PropertyToID(name), st);
}

}  // namespace engine
