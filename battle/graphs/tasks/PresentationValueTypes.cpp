// The value types of the presentation tasks' parameters: points, colours,
// curves, screen offsets and the enumerations they choose by.
#include <boost/json/value_from.hpp>
#include <boost/json/value_to.hpp>

#include "battle/graphs/tasks/PresentationValues.h"
#include "common/GameConstants.h"
#include "engine/FieldConversions.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "platform/graph/ValueTypeRegistration.h"

namespace platform::json {

namespace {
// Gives conversion failures one exception type: whatever standard exception value_to throws leaves
// here as a JsonError with the same text. The assignment comes last, so a failed conversion leaves
// out untouched.
template <class T>
void ReadEngineValue(const boost::json::value& j, T& out) {
  try {
    out = boost::json::value_to<T>(j);
  } catch (const JsonError&) {
    // Stands before the std::exception handler so that a JsonError passes on as it is and is not
    // wrapped a second time.
    throw;
  } catch (const std::exception& e) {
    throw JsonError(e.what());
  }
}
}  // namespace

template <>
struct JsonTraits<engine::Vector3> {
  static void Read(const boost::json::value& j, engine::Vector3& out, const ReadOptions&) {
    ReadEngineValue(j, out);
  }
  static boost::json::value Write(const engine::Vector3& v, const WriteOptions&) {
    return boost::json::value_from(v);
  }
};

template <>
struct JsonTraits<engine::Color> {
  static void Read(const boost::json::value& j, engine::Color& out, const ReadOptions&) {
    ReadEngineValue(j, out);
  }
  static boost::json::value Write(const engine::Color& v, const WriteOptions&) {
    return boost::json::value_from(v);
  }
};

template <>
struct JsonTraits<Corvane::GraphCurve> {
  static void Read(const boost::json::value& j, Corvane::GraphCurve& out, const ReadOptions&) {
    // Cleared before any check, so null means no curve, and a failed read leaves none instead of
    // the previous one.
    out.curve.reset();
    if (j.is_null()) return;
    const boost::json::array* keys = j.if_array();
    if (!keys) throw JsonError("a curve: expected null or a list of keys");
    std::vector<engine::Keyframe> frames;
    for (const boost::json::value& k : *keys) {
      const boost::json::array* a = k.if_array();
      // The tangents may be left out: [0.5, 1] passes and becomes the key (0.5, 1, 0, 0), since n
      // starts as zeros.
      if (!a || a->size() < 2 || a->size() > 4)
        throw JsonError("a curve key: expected [time, value, in, out]");
      float n[4] = {0, 0, 0, 0};
      for (std::size_t i = 0; i < a->size(); ++i) {
        if (!(*a)[i].is_number()) throw JsonError("a curve key: expected numbers");
        // to_number takes integers as well as doubles, so a key may be written [0, 1]; the
        // is_number check turns other kinds into a JsonError first.
        n[i] = static_cast<float>((*a)[i].to_number<double>());
      }
      frames.emplace_back(n[0], n[1], n[2], n[3]);
    }
    // An empty list still sets a curve, one built from no keys, which is distinct from null.
    out.curve = engine::AnimationCurve(std::move(frames));
  }
  static boost::json::value Write(const Corvane::GraphCurve& v, const WriteOptions&) {
    if (!v.curve) return nullptr;
    boost::json::array keys;
    // Keys go out with all four numbers, so one read as [0.5, 1] is written as [0.5, 1, 0, 0].
    for (const engine::Keyframe& k : v.curve->keys())
      keys.push_back(boost::json::array{k.time, k.value, k.inTangent, k.outTangent});
    return keys;
  }
};

}  // namespace platform::json

namespace Corvane {

// Keep the registrations below the JsonTraits specialisations: C++ requires a specialisation to be
// declared before the first use that would instantiate it.
GRAPH_VALUE_TYPE(engine::Vector3, "Vector3");
GRAPH_VALUE_TYPE(engine::Color, "ColorRGBA");
GRAPH_VALUE_TYPE(GraphCurve, "Curve");
GRAPH_VALUE_TYPE(VFXOffsetList, "list<VFXOffset>");
GRAPH_VALUE_TYPE(VFXKillType, "VFXKillType");
GRAPH_VALUE_TYPE(GameConstants::ShakeType, "ShakeType");
GRAPH_VALUE_TYPE(GameConstants::DamageType, "DamageType");
GRAPH_VALUE_TYPE(GameConstants::CardVisualComponents, "CardVisualComponents");
GRAPH_VALUE_TYPE(GameConstants::CustomMeshUIType, "CustomMeshUIType");

}  // namespace Corvane
