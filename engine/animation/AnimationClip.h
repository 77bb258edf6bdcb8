#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <boost/json/fwd.hpp>

#include "engine/DataAsset.h"
#include "engine/animation/AnimationEvent.h"
#include "engine/math/AnimationCurve.h"

namespace engine {

class GameObject;

// Which property a curve animates: a float field (by its described name) of
// a component on the object at `path` below the animated object ("" is the
// object itself, "Art/Glow" a grandchild), or one member of a vector or
// colour field, named "field.member" ("anchoredPosition_.x", "Tint.a").
// `type` names the component's registered class; empty means the first
// component that has the field.
struct CurveBinding {
  std::string path;
  std::string type;
  std::string propertyName;
  friend bool operator==(const CurveBinding&, const CurveBinding&) = default;
};

// A clip: a length, curves over component float fields and timed events.
// Played by an Animator state, or sampled directly (SampleAnimation).
//
// Data form (an asset of kind "anim", or inside a controller's "clips"):
//   {"name": "Swing", "length": 0.5, "loop": false,
//    "curves": [{"path": "", "type": "Glow", "property": "intensity",
//                "linear": true,
//                "keys": [{"time": 0, "value": 0}, {"time": 0.5, "value": 1,
//                          "inTangent": 0, "outTangent": 0}]}],
//    "events": [{"time": 0.25, "function": "AnimationDone", "float": 0,
//                "int": 0, "string": "", "requireReceiver": true}]}
// "length" (seconds, >= 0) defaults to the latest key or event time; keys
// and events must lie within it. "linear" gives every key the slopes of
// straight segments instead of the stated tangents. Events are kept in time
// order (stable for equal times).
class AnimationClip final : public DataAsset {
 public:
  AnimationClip() = default;

  // Seconds: the stated length, else the latest key or event time.
  float length() const;
  void SetLength(float seconds);
  bool isLooping() const { return loop_; }
  void SetLooping(bool loop) { loop_ = loop; }

  struct Curve {
    CurveBinding binding;
    AnimationCurve curve;
  };
  const std::vector<Curve>& curves() const { return curves_; }
  // Replaces the curve of that binding; a curve without keys removes it.
  void SetCurve(std::string path, std::string type, std::string propertyName, AnimationCurve curve);
  void ClearCurves();

  const std::vector<AnimationEvent>& events() const { return events_; }
  void AddEvent(AnimationEvent event);
  void SetEvents(std::vector<AnimationEvent> events);

  // Writes every curve's value at `time` (wrapped into the clip when it
  // loops) into the bound fields below `root`. Bindings that find no object,
  // component or field are skipped; a field that does not take a number is
  // reported.
  void SampleAnimation(GameObject& root, float time) const;

  // Grows on every change of the curves (animators re-read their bindings).
  uint32_t curveVersion() const { return curveVersion_; }

  // A clip from its data form; absent (error line, reason in `error`) when
  // the document is not one. `name` is used when the document has none.
  static Ref<AnimationClip> FromJson(const boost::json::value& doc, std::string_view name,
                                     std::string* error = nullptr);
  static Ref<AnimationClip> Parse(std::string_view json, std::string_view name, std::string* error = nullptr);

 private:
  std::vector<Curve> curves_;
  std::vector<AnimationEvent> events_;
  float length_ = -1.0f;  // < 0: from the keys and events
  bool loop_ = false;
  uint32_t curveVersion_ = 0;
};

namespace detail {
// Reads a clip's data form into `clip`; false with the reason (naming the
// member path below `where`) in `error`.
bool ReadClip(const boost::json::value& doc, AnimationClip& clip, const std::string& where,
              std::string& error);
// FromJson without the error line.
Ref<AnimationClip> BuildClip(const boost::json::value& doc, std::string_view name, std::string& error);
// Every key and event time of the clip is within [0, length].
float LatestTime(const AnimationClip& clip);
}  // namespace detail

}  // namespace engine
