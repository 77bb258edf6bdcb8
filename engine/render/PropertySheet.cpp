/*
 * Keeps shader values, and texture scales and offsets, in two vectors sorted by property id.
 * Writes go through Put and reads through Get; both use binary search, so Get relies on the order
 * that Put keeps. The typed readers return nullopt when nothing is set and also when the value is
 * of a kind they cannot convert.
 */
#include "engine/render/PropertySheet.h"

#include <algorithm>

#include "engine/render/Texture.h"

namespace engine {

template <class T>
void PropertySheet::Put(std::vector<std::pair<int32_t, T>>& list, int32_t id, T v) {
  // Finds the first entry whose id is not below the wanted one, which is either the match or the
  // place to insert. With ids 2, 5 and 9, id 5 finds its entry, while 6 stops at 9 and is inserted
  // before it.
  auto it = std::lower_bound(list.begin(), list.end(), id, [](const auto& e, int32_t k) { return e.first < k; });
  if (it != list.end() && it->first == id) {
    it->second = std::move(v);
  } else {
    list.emplace(it, id, std::move(v));
  }
}

template <class T>
const T* PropertySheet::Get(const std::vector<std::pair<int32_t, T>>& list, int32_t id) {
  auto it = std::lower_bound(list.begin(), list.end(), id, [](const auto& e, int32_t k) { return e.first < k; });
  // The search can stop at a larger id, so the id is compared again. The pointer leads into the
  // vector and may dangle after a later Put.
  return it != list.end() && it->first == id ? &it->second : nullptr;
}

void PropertySheet::Set(int32_t id, Value v) { Put(values_, id, std::move(v)); }
const PropertySheet::Value* PropertySheet::Find(int32_t id) const { return Get(values_, id); }
void PropertySheet::SetTextureScaleOffset(int32_t id, Vector4 st) { Put(scaleOffset_, id, st); }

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

// A handle that was set but is empty comes back as a filled optional, unlike a property never set.
std::optional<Ref<Texture>> PropertySheet::TextureOf(int32_t id) const {
  if (const Value* v = Find(id))
    if (const Ref<Texture>* t = std::get_if<Ref<Texture>>(v)) return *t;
  return std::nullopt;
}

std::optional<Vector4> PropertySheet::TextureScaleOffset(int32_t id) const {
  if (const Vector4* st = Get(scaleOffset_, id)) return *st;
  return std::nullopt;
}

}  // namespace engine
