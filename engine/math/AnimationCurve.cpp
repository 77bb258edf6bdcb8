/*
 * Evaluates and edits a curve stored as a list of keys sorted by time. Evaluation first maps a
 * time outside the keys back into their range, or holds an end value, then finds the two keys
 * around it and blends them with a cubic. That lookup is a binary search, so each edit has to keep
 * the sort order: setting keys sorts them, adding inserts at the right place, and moving is a
 * removal followed by an insertion.
 */
#include "engine/math/AnimationCurve.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/math/Mathf.h"

namespace engine {

namespace {

// Looks at the time alone, so keys with equal times count as equivalent whatever their values;
// sorting and insertion both rely on this order.
bool ByTime(const Keyframe& a, const Keyframe& b) { return a.time < b.time; }

// Expects k0 to be the earlier key. Of the four tangents, the two facing the segment are used: the
// one leaving k0 and the one arriving at k1.
float HermiteSegment(const Keyframe& k0, const Keyframe& k1, float time) {
  const float dt = k1.time - k0.time;
  // Written as a negation so that a NaN length is caught along with zero, before the division by
  // dt.
  if (!(dt > 0.0f)) return k0.value;
  // Tangents are slopes per unit of time, while the cubic runs over s from 0 to 1, so they are
  // scaled by the length: slope 2 over 3 units becomes 6.
  const float m0 = k0.outTangent * dt;
  const float m1 = k1.inTangent * dt;
  if (!std::isfinite(m0) || !std::isfinite(m1)) return k0.value;  // stepped segment
  const float s = (time - k0.time) / dt;
  const float s2 = s * s;
  const float s3 = s2 * s;
  // The weights of the cubic. At s = 0 h00 is 1 and the others are 0, at s = 1 the same holds for
  // h01, so the curve passes through both keys. At s = 0.5 they are 0.5, 0.125, 0.5 and -0.125.
  const float h00 = 2.0f * s3 - 3.0f * s2 + 1.0f;
  const float h10 = s3 - 2.0f * s2 + s;
  const float h01 = -2.0f * s3 + 3.0f * s2;
  const float h11 = s3 - s2;
  return h00 * k0.value + h10 * m0 + h01 * k1.value + h11 * m1;
}

// Names the repeating modes rather than the holding ones, so Default and any unlisted value hold
// the end.
bool HoldsEnd(WrapMode mode) { return mode != WrapMode::Loop && mode != WrapMode::PingPong; }

}  // namespace

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) { SetKeys(std::move(keys)); }

void AnimationCurve::SetKeys(std::vector<Keyframe> keys) {
  // A stable sort keeps keys with equal times in the order they were given. Such duplicates are
  // accepted here, although AddKey refuses them.
  std::stable_sort(keys.begin(), keys.end(), ByTime);
  keys_ = std::move(keys);
}

void AnimationCurve::CheckIndex(int32_t index) const {
  if (index < 0 || index >= length()) throw std::out_of_range("AnimationCurve key index out of range");
}

const Keyframe& AnimationCurve::operator[](int32_t index) const {
  CheckIndex(index);
  return keys_[static_cast<size_t>(index)];
}

// Needs at least one key, which Evaluate has checked.
float AnimationCurve::EvaluateInRange(float time) const {
  // First key strictly after time; the segment starts at the key before it.
  auto next = std::upper_bound(keys_.begin(), keys_.end(), time, [](float t, const Keyframe& k) { return t < k.time; });
  if (next == keys_.begin()) return keys_.front().value;
  // A time equal to the last key's ends up here and returns its exact value without interpolation.
  if (next == keys_.end()) return keys_.back().value;
  return HermiteSegment(*(next - 1), *next, time);
}

float AnimationCurve::Evaluate(float time) const {
  if (keys_.empty()) return 0.0f;
  const float first = keys_.front().time;
  const float last = keys_.back().time;
  // A single key answers for any time, even NaN, because this comes before the NaN check.
  if (keys_.size() == 1) return keys_.front().value;
  // Comparisons with NaN are false, so it would slip past the range test and the search would
  // return the last key's value.
  if (std::isnan(time)) return std::nanf("");
  if (time < first || time > last) {
    const WrapMode mode = time < first ? preWrapMode : postWrapMode;
    if (HoldsEnd(mode)) return time < first ? keys_.front().value : keys_.back().value;
    const float range = last - first;
    // If all keys share one time there is no range to repeat, and an infinite time has no place
    // within it; both fall back to the end value.
    if (!(range > 0.0f) || !std::isfinite(time)) return time < first ? keys_.front().value : keys_.back().value;
    // For keys from 1 to 3, Loop takes 4 to 1 + Repeat(3, 2) = 2, and PingPong takes 3.5 to 1 +
    // PingPong(2.5, 2) = 2.5.
    time = first + (mode == WrapMode::Loop ? Mathf::Repeat(time - first, range) : Mathf::PingPong(time - first, range));
  }
  return EvaluateInRange(time);
}

int32_t AnimationCurve::AddKey(float time, float value) {
  // Smoothing needs the neighbours, so the key is inserted first. The neighbours' own tangents are
  // left as they are.
  const int32_t index = AddKey(Keyframe(time, value));
  if (index >= 0) SmoothTangents(index, 0.0f);
  return index;
}

int32_t AnimationCurve::AddKey(Keyframe key) {
  auto pos = std::lower_bound(keys_.begin(), keys_.end(), key, ByTime);
  // The search stops at the first key that is not earlier, so with sorted keys this one comparison
  // finds any duplicate.
  if (pos != keys_.end() && pos->time == key.time) return -1;
  pos = keys_.insert(pos, key);
  return static_cast<int32_t>(pos - keys_.begin());
}

int32_t AnimationCurve::MoveKey(int32_t index, Keyframe key) {
  CheckIndex(index);
  // A copy, because the erase below removes the key and its time may still be needed. Erasing
  // first also lets a key be replaced at its own time without clashing with itself.
  const Keyframe old = keys_[static_cast<size_t>(index)];
  keys_.erase(keys_.begin() + index);
  int32_t placed = AddKey(key);
  if (placed < 0) {
    key.time = old.time;
    placed = AddKey(key);
  }
  return placed;
}

void AnimationCurve::RemoveKey(int32_t index) {
  CheckIndex(index);
  keys_.erase(keys_.begin() + index);
}

void AnimationCurve::SmoothTangents(int32_t index, float weight) {
  CheckIndex(index);
  const size_t i = static_cast<size_t>(index);
  const size_t n = keys_.size();
  // A lone key has no neighbour to take a slope from and keeps its tangents.
  if (n < 2) return;
  auto secant = [this](size_t a, size_t b) {
    const float dx = keys_[b].time - keys_[a].time;
    const float dy = keys_[b].value - keys_[a].value;
    // Neighbours at the same time count as flat instead of dividing by zero.
    return dx != 0.0f ? dy / dx : 0.0f;
  };
  float slope;
  if (i == 0) {
    slope = secant(0, 1);
  } else if (i == n - 1) {
    slope = secant(n - 2, n - 1);
  } else {
    const float in = secant(i - 1, i);
    const float out = secant(i, i + 1);
    // The two factors add up to 1. With weight 0, slopes 2 and 0.5 give 1 + 0.25 = 1.25.
    slope = (1.0f + weight) * 0.5f * in + (1.0f - weight) * 0.5f * out;
  }
  keys_[i].inTangent = slope;
  keys_[i].outTangent = slope;
}

AnimationCurve AnimationCurve::Linear(float timeStart, float valueStart, float timeEnd, float valueEnd) {
  // Equal times would divide by zero below, so the result is one key and valueEnd is dropped.
  if (timeStart == timeEnd) return AnimationCurve({Keyframe(timeStart, valueStart)});
  const float slope = (valueEnd - valueStart) / (timeEnd - timeStart);
  // With both inner tangents equal to the line's slope the cubic reduces to a straight line. The
  // outer tangents belong to no segment and are left at 0.
  return AnimationCurve({Keyframe(timeStart, valueStart, 0.0f, slope), Keyframe(timeEnd, valueEnd, slope, 0.0f)});
}

AnimationCurve AnimationCurve::EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd) {
  if (timeStart == timeEnd) return AnimationCurve({Keyframe(timeStart, valueStart)});
  return AnimationCurve({Keyframe(timeStart, valueStart, 0.0f, 0.0f), Keyframe(timeEnd, valueEnd, 0.0f, 0.0f)});
}

AnimationCurve AnimationCurve::Constant(float timeStart, float timeEnd, float value) {
  return Linear(timeStart, value, timeEnd, value);
}

}  // namespace engine
