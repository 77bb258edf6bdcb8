#pragma once

#include <cstdint>
#include <vector>

namespace engine {

// How a curve (or clip) continues outside its key range.
enum class WrapMode {
  Default = 0,
  Once = 1,  // hold the end value
  Clamp = 1,
  Loop = 2,
  PingPong = 4,
  ClampForever = 8,  // hold the end value
};

// One key of a curve: a value at a time with the slopes that arrive (in) and
// leave (out). An infinite tangent makes the segment it bounds a step that
// holds the earlier key's value.
struct Keyframe {
  float time = 0.0f;
  float value = 0.0f;
  float inTangent = 0.0f;
  float outTangent = 0.0f;

  constexpr Keyframe() = default;
  constexpr Keyframe(float time_, float value_) : time(time_), value(value_) {}
  constexpr Keyframe(float time_, float value_, float inTangent_, float outTangent_)
      : time(time_), value(value_), inTangent(inTangent_), outTangent(outTangent_) {}
};

// A function of time given by keys, interpolated by cubic Hermite segments.
class AnimationCurve {
 public:
  WrapMode preWrapMode = WrapMode::ClampForever;
  WrapMode postWrapMode = WrapMode::ClampForever;

  AnimationCurve() = default;
  // Keys are sorted by time.
  explicit AnimationCurve(std::vector<Keyframe> keys);

  // Keys in time order.
  const std::vector<Keyframe>& keys() const { return keys_; }
  void SetKeys(std::vector<Keyframe> keys);
  int32_t length() const { return static_cast<int32_t>(keys_.size()); }
  // Key by index; throws std::out_of_range.
  const Keyframe& operator[](int32_t index) const;

  // The curve's value at time. Outside the key range the wrap modes decide:
  // Once, Clamp, ClampForever and Default hold the end key's value; Loop
  // repeats the range; PingPong goes back and forth. No keys give 0.
  float Evaluate(float time) const;

  // Inserts the key in time order and returns its index, or -1 (and changes
  // nothing) when a key already has that time. The (time, value) form
  // smooths the new key's tangents.
  int32_t AddKey(float time, float value);
  int32_t AddKey(Keyframe key);
  // Replaces the key at index by key and returns its new index. If another
  // key already has key.time, the moved key keeps the old key's time.
  // Throws std::out_of_range for a bad index.
  int32_t MoveKey(int32_t index, Keyframe key);
  // Throws std::out_of_range for a bad index.
  void RemoveKey(int32_t index);
  // Sets the key's in and out tangents to one slope from its neighbours: a
  // blend of the incoming and outgoing secant slopes, even for weight 0,
  // leaning to the incoming one for weight 1 and the outgoing for -1. End keys
  // take their single segment's slope. Throws std::out_of_range.
  void SmoothTangents(int32_t index, float weight);

  // Straight line from (timeStart, valueStart) to (timeEnd, valueEnd).
  static AnimationCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);
  // Flat-tangent S-curve between the two points.
  static AnimationCurve EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd);
  static AnimationCurve Constant(float timeStart, float timeEnd, float value);

 private:
  void CheckIndex(int32_t index) const;
  float EvaluateInRange(float time) const;

  std::vector<Keyframe> keys_;
};

}  // namespace engine
