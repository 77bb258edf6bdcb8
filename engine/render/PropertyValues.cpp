/*
 * Reads a property from the sheet first, then from the owner's DefaultOf, then as zero. Textures
 * skip DefaultOf and read as an empty handle.
 */
#include "engine/render/PropertyValues.h"

#include <cmath>
#include <limits>

#include "engine/render/Shader.h"
#include "engine/render/Texture.h"

namespace engine {

int32_t PropertyValues::Id(std::string_view name) { return Shader::PropertyToID(name); }

float PropertyValues::GetFloat(int32_t id) const {
  if (auto v = sheet_.Float(id)) return *v;
  // A colour or vector read as a float gives its first component.
  if (auto v = sheet_.VectorOf(id)) return v->x;
  if (auto d = DefaultOf(id)) return d->x;
  return 0.0f;
}

int32_t PropertyValues::GetInt(int32_t id) const {
  // The limits below are plus and minus 2 to the 31st, both exact as floats. The lower one fits an
  // int32_t and the upper does not, hence < for one and >= for the other.
  const float f = GetFloat(id);
  // Truncation toward zero, as the value was stored; out of range reads 0.
  if (!std::isfinite(f) || f >= 2147483648.0f || f < -2147483648.0f) return 0;
  return static_cast<int32_t>(f);
}

Color PropertyValues::GetColor(int32_t id) const {
  if (auto v = sheet_.ColorOf(id)) return *v;
  if (auto d = DefaultOf(id)) return Color(d->x, d->y, d->z, d->w);
  return Color::clear();
}

Vector4 PropertyValues::GetVector(int32_t id) const {
  if (auto v = sheet_.VectorOf(id)) return *v;
  if (auto d = DefaultOf(id)) return *d;
  return Vector4();
}

Ref<Texture> PropertyValues::GetTexture(int32_t id) const {
  if (auto v = sheet_.TextureOf(id)) return *v;
  return {};
}

}  // namespace engine
