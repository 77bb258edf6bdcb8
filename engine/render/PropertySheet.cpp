#include "engine/render/PropertySheet.h"

#include "engine/render/Texture.h"

namespace engine {

std::optional<float> PropertySheet::Float(int32_t id) const {
  if (const Value* v = Find(id))
    if (const float* f = std::get_if<float>(v)) return *f;
  return std::nullopt;
}

std::optional<Color> PropertySheet::ColorOf(int32_t id) const {
  if (const Value* v = Find(id)) {
    if (const Color* c = std::get_if<Color>(v)) return *c;
    if (const Vector4* x = std::get_if<Vector4>(v)) return Color(x->x, x->y, x->z, x->w);
  }
  return std::nullopt;
}

std::optional<Vector4> PropertySheet::VectorOf(int32_t id) const {
  if (const Value* v = Find(id)) {
    if (const Vector4* x = std::get_if<Vector4>(v)) return *x;
    if (const Color* c = std::get_if<Color>(v)) return Vector4(c->r, c->g, c->b, c->a);
  }
  return std::nullopt;
}

std::optional<Ref<Texture>> PropertySheet::TextureOf(int32_t id) const {
  if (const Value* v = Find(id))
    if (const Ref<Texture>* t = std::get_if<Ref<Texture>>(v)) return *t;
  return std::nullopt;
}

std::optional<Vector4> PropertySheet::TextureScaleOffset(int32_t id) const {
  auto it = scaleOffset_.find(id);
  if (it == scaleOffset_.end()) return std::nullopt;
  return it->second;
}

}  // namespace engine
