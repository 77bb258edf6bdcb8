#pragma once

// JSON forms of the engine's value types for fields set by name: vectors,
// rotations and rectangles as objects of their components ({"x": 1, "y": 2}),
// colours as {"r", "g", "b", "a"}, layer masks as an integer bit mask,
// curves as a list of keys [{"time", "value", "inTangent", "outTangent"}]
// (at most kMaxCurveKeys; keys are sorted by time).
// Components that are absent keep their default; a component that is not a
// number is an error.

#include <boost/json/conversion.hpp>
#include <boost/json/value.hpp>

#include "engine/LayerMask.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

namespace engine {

inline constexpr std::size_t kMaxCurveKeys = 4096;

namespace detail {
// Reads the named number members of v into the given fields.
void ReadComponents(const boost::json::value& v, std::initializer_list<std::pair<const char*, float*>> parts);
boost::json::value WriteComponents(std::initializer_list<std::pair<const char*, double>> parts);
}  // namespace detail

Vector2 tag_invoke(boost::json::value_to_tag<Vector2>, const boost::json::value& v);
Vector3 tag_invoke(boost::json::value_to_tag<Vector3>, const boost::json::value& v);
Vector4 tag_invoke(boost::json::value_to_tag<Vector4>, const boost::json::value& v);
Quaternion tag_invoke(boost::json::value_to_tag<Quaternion>, const boost::json::value& v);
Color tag_invoke(boost::json::value_to_tag<Color>, const boost::json::value& v);
Color32 tag_invoke(boost::json::value_to_tag<Color32>, const boost::json::value& v);
Rect tag_invoke(boost::json::value_to_tag<Rect>, const boost::json::value& v);
LayerMask tag_invoke(boost::json::value_to_tag<LayerMask>, const boost::json::value& v);
AnimationCurve tag_invoke(boost::json::value_to_tag<AnimationCurve>, const boost::json::value& v);

void tag_invoke(boost::json::value_from_tag, boost::json::value& out, const Vector2& v);
void tag_invoke(boost::json::value_from_tag, boost::json::value& out, const Vector3& v);
void tag_invoke(boost::json::value_from_tag, boost::json::value& out, const Vector4& v);
void tag_invoke(boost::json::value_from_tag, boost::json::value& out, const Quaternion& v);
void tag_invoke(boost::json::value_from_tag, boost::json::value& out, const Color& v);
void tag_invoke(boost::json::value_from_tag, boost::json::value& out, const Color32& v);
void tag_invoke(boost::json::value_from_tag, boost::json::value& out, const Rect& v);
void tag_invoke(boost::json::value_from_tag, boost::json::value& out, const LayerMask& v);
void tag_invoke(boost::json::value_from_tag, boost::json::value& out, const AnimationCurve& v);

}  // namespace engine
