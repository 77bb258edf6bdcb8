/*
 * Converts the engine's vector, colour, rectangle, mask and curve types to and from Boost.JSON
 * values. Most types map to an object of named numbers: reading default-constructs the type and
 * has ReadComponents fill in the members present, and writing goes through WriteComponents. A mask
 * is a bare integer and a curve is a list of key objects. Input of the wrong shape throws.
 */
#include "engine/FieldConversions.h"

#include <cmath>
#include <stdexcept>
#include <string>

namespace engine {

namespace detail {

// Fields are written one at a time as their names are found, so a throw can leave earlier ones
// changed; the callers here read into locals that are then dropped. Unknown names in the object
// are ignored.
void ReadComponents(const boost::json::value& v,
                    std::initializer_list<std::pair<const char*, float*>> parts) {
  const boost::json::object* o = v.if_object();
  if (!o) throw std::invalid_argument("expected an object of components");
  for (const auto& [name, field] : parts) {
    const boost::json::value* c = o->if_contains(name);
    // An absent component keeps the value its field already had; a JSON null counts as present and
    // throws below.
    if (!c) continue;
    if (c->is_double())
      *field = static_cast<float>(c->get_double());
    else if (c->is_int64())
      *field = static_cast<float>(c->get_int64());
    else if (c->is_uint64())
      *field = static_cast<float>(c->get_uint64());
    else
      throw std::invalid_argument(std::string("component '") + name + "' is not a number");
  }
}

boost::json::value WriteComponents(std::initializer_list<std::pair<const char*, double>> parts) {
  boost::json::object o;
  for (const auto& [name, value] : parts) o[name] = value;
  return o;
}

}  // namespace detail

using detail::ReadComponents;
using detail::WriteComponents;
namespace json = boost::json;

// Boost.JSON finds these overloads by argument-dependent lookup, so they must stay in the
// namespace of the types they convert.
Vector2 tag_invoke(json::value_to_tag<Vector2>, const json::value& v) {
  Vector2 r;
  ReadComponents(v, {{"x", &r.x}, {"y", &r.y}});
  return r;
}
Vector3 tag_invoke(json::value_to_tag<Vector3>, const json::value& v) {
  Vector3 r;
  ReadComponents(v, {{"x", &r.x}, {"y", &r.y}, {"z", &r.z}});
  return r;
}
Vector4 tag_invoke(json::value_to_tag<Vector4>, const json::value& v) {
  Vector4 r;
  ReadComponents(v, {{"x", &r.x}, {"y", &r.y}, {"z", &r.z}, {"w", &r.w}});
  return r;
}
Quaternion tag_invoke(json::value_to_tag<Quaternion>, const json::value& v) {
  Quaternion r;
  ReadComponents(v, {{"x", &r.x}, {"y", &r.y}, {"z", &r.z}, {"w", &r.w}});
  return r;
}
Color tag_invoke(json::value_to_tag<Color>, const json::value& v) {
  Color r;
  ReadComponents(v, {{"r", &r.r}, {"g", &r.g}, {"b", &r.b}, {"a", &r.a}});
  return r;
}
Color32 tag_invoke(json::value_to_tag<Color32>, const json::value& v) {
  // Read as floats so that 300 or 12.5 can be seen and refused before narrowing. Components left
  // out become 0, alpha included.
  float c[4] = {0, 0, 0, 0};
  ReadComponents(v, {{"r", &c[0]}, {"g", &c[1]}, {"b", &c[2]}, {"a", &c[3]}});
  // The negated range test also refuses NaN. The loop must run before the casts, which are
  // undefined for values outside the range of uint8_t.
  for (float f : c)
    if (!(f >= 0.0f && f <= 255.0f) || std::floor(f) != f)
      throw std::invalid_argument("colour components must be whole numbers 0 to 255");
  return Color32(static_cast<uint8_t>(c[0]), static_cast<uint8_t>(c[1]), static_cast<uint8_t>(c[2]),
                 static_cast<uint8_t>(c[3]));
}
Rect tag_invoke(json::value_to_tag<Rect>, const json::value& v) {
  Rect r;
  ReadComponents(v, {{"x", &r.x}, {"y", &r.y}, {"width", &r.width}, {"height", &r.height}});
  return r;
}
LayerMask tag_invoke(json::value_to_tag<LayerMask>, const json::value& v) {
  // Takes a plain number, not an object; value_to throws when it is not exactly an int32_t.
  return LayerMask{json::value_to<int32_t>(v)};
}

void tag_invoke(json::value_from_tag, json::value& out, const Vector2& v) {
  out = WriteComponents({{"x", v.x}, {"y", v.y}});
}
void tag_invoke(json::value_from_tag, json::value& out, const Vector3& v) {
  out = WriteComponents({{"x", v.x}, {"y", v.y}, {"z", v.z}});
}
void tag_invoke(json::value_from_tag, json::value& out, const Vector4& v) {
  out = WriteComponents({{"x", v.x}, {"y", v.y}, {"z", v.z}, {"w", v.w}});
}
void tag_invoke(json::value_from_tag, json::value& out, const Quaternion& v) {
  out = WriteComponents({{"x", v.x}, {"y", v.y}, {"z", v.z}, {"w", v.w}});
}
void tag_invoke(json::value_from_tag, json::value& out, const Color& v) {
  out = WriteComponents({{"r", v.r}, {"g", v.g}, {"b", v.b}, {"a", v.a}});
}
// The bytes are written as doubles, so 255 becomes 255.0, which the whole-number check accepts
// when read back.
void tag_invoke(json::value_from_tag, json::value& out, const Color32& v) {
  out = WriteComponents({{"r", v.r}, {"g", v.g}, {"b", v.b}, {"a", v.a}});
}
void tag_invoke(json::value_from_tag, json::value& out, const Rect& v) {
  out = WriteComponents({{"x", v.x}, {"y", v.y}, {"width", v.width}, {"height", v.height}});
}
void tag_invoke(json::value_from_tag, json::value& out, const LayerMask& v) { out = v.value; }

AnimationCurve tag_invoke(json::value_to_tag<AnimationCurve>, const json::value& v) {
  const json::array* keys = v.if_array();
  if (!keys) throw std::invalid_argument("a curve is a list of keys");
  if (keys->size() > kMaxCurveKeys)
    throw std::invalid_argument("a curve has at most " + std::to_string(kMaxCurveKeys) + " keys");
  std::vector<Keyframe> out;
  out.reserve(keys->size());
  for (const json::value& k : *keys) {
    // A fresh Keyframe for each entry, so a member left out takes its default instead of the
    // previous key's value.
    Keyframe f;
    ReadComponents(
        k,
        {{"time", &f.time}, {"value", &f.value}, {"inTangent", &f.inTangent}, {"outTangent", &f.outTangent}});
    out.push_back(f);
  }
  return AnimationCurve(std::move(out));
}
void tag_invoke(json::value_from_tag, json::value& out, const AnimationCurve& v) {
  json::array keys;
  for (const Keyframe& k : v.keys())
    keys.push_back(WriteComponents(
        {{"time", k.time}, {"value", k.value}, {"inTangent", k.inTangent}, {"outTangent", k.outTangent}}));
  out = std::move(keys);
}

}  // namespace engine
