/*
 * Stores the colour and alpha keys as two separate sorted lists and samples them at a given time.
 * The setters refuse empty lists and sort before storing, and Sample relies on both, since it
 * reads the first and last keys and searches by time. Evaluate then joins the two samples into one
 * colour.
 */
#include "engine/math/Gradient.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "engine/math/Mathf.h"

namespace engine {

namespace {

template <typename Key>
void SortKeys(std::vector<Key>& keys, const char* what) {
  if (keys.empty()) throw std::invalid_argument(std::string("Gradient needs at least one ") + what + " key");
  // Stability keeps keys with equal times in the caller's order. With keys A and B both at 0.5, t
  // = 0.5 gives A, and a blend just above it starts from B, making a hard step.
  std::stable_sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
}

// Value of a keyed channel at t; value(key) reads a key, lerp blends two values.
template <typename Key, typename Value, typename Get, typename Lerp>
Value Sample(const std::vector<Key>& keys, float t, GradientMode mode, Get value, Lerp lerp) {
  // These two returns leave t strictly between the end keys, so next below is neither the first
  // key nor the end iterator.
  if (t <= keys.front().time) return value(keys.front());
  if (t >= keys.back().time) return value(keys.back());
  const auto next = std::lower_bound(keys.begin(), keys.end(), t, [](const Key& k, float v) { return k.time < v; });
  if (mode == GradientMode::Fixed || next->time == t) return value(*next);
  const Key& prev = *(next - 1);
  const float span = next->time - prev.time;
  return lerp(value(prev), value(*next), span > 0.0f ? (t - prev.time) / span : 1.0f);
}

}  // namespace

Gradient::Gradient()
    : colorKeys_{{Color::white(), 0.0f}, {Color::white(), 1.0f}}, alphaKeys_{{1.0f, 0.0f}, {1.0f, 1.0f}} {}

void Gradient::SetColorKeys(std::vector<GradientColorKey> keys) {
  SortKeys(keys, "colour");
  colorKeys_ = std::move(keys);
}

void Gradient::SetAlphaKeys(std::vector<GradientAlphaKey> keys) {
  SortKeys(keys, "alpha");
  alphaKeys_ = std::move(keys);
}

void Gradient::SetKeys(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys) {
  // Both lists are sorted before either is stored, so an empty one throws with the gradient
  // unchanged.
  SortKeys(colorKeys, "colour");
  SortKeys(alphaKeys, "alpha");
  colorKeys_ = std::move(colorKeys);
  alphaKeys_ = std::move(alphaKeys);
}

Color Gradient::Evaluate(float time) const {
  const float t = Mathf::Clamp01(time);
  Color c = Sample<GradientColorKey, Color>(
      colorKeys_, t, mode, [](const GradientColorKey& k) { return k.color; },
      [](Color a, Color b, float f) { return Color::LerpUnclamped(a, b, f); });
  // The alpha keys replace whatever alpha the colour keys carried.
  c.a = Sample<GradientAlphaKey, float>(
      alphaKeys_, t, mode, [](const GradientAlphaKey& k) { return k.alpha; },
      [](float a, float b, float f) { return Mathf::LerpUnclamped(a, b, f); });
  return c;
}

}  // namespace engine
