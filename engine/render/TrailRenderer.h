#pragma once

#include <cstdint>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/render/Renderer.h"

namespace engine {

// A ribbon behind a moving object: its points (world space, oldest first),
// how long a point lasts, and its width and colour at its head and tail.
// Points are added by AddPosition(s) while `emitting`; Clear removes them.
// Bounds enclose the points.
class TrailRenderer : public Renderer {
 public:
  float time() const { return time_; }
  void SetTime(float seconds) { time_ = seconds; }
  float startWidth() const { return startWidth_; }
  void SetStartWidth(float w) { startWidth_ = w; }
  float endWidth() const { return endWidth_; }
  void SetEndWidth(float w) { endWidth_ = w; }
  Color startColor() const { return startColor_; }
  void SetStartColor(Color c) { startColor_ = c; }
  Color endColor() const { return endColor_; }
  void SetEndColor(Color c) { endColor_ = c; }
  bool emitting() const { return emitting_; }
  void SetEmitting(bool on) { emitting_ = on; }

  int32_t positionCount() const { return static_cast<int32_t>(positions_.size()); }
  Vector3 GetPosition(int32_t index) const;  // zero outside the points
  void AddPosition(Vector3 p);
  void AddPositions(const std::vector<Vector3>& points);
  void Clear() { positions_.clear(); }
  Bounds bounds() const override;
  Bounds localBounds() const override;

 private:
  float time_ = 5.0f;
  float startWidth_ = 1.0f;
  float endWidth_ = 1.0f;
  Color startColor_ = Color::white();
  Color endColor_ = Color::white();
  bool emitting_ = true;
  std::vector<Vector3> positions_;

  BOOST_DESCRIBE_CLASS(TrailRenderer, (Renderer), (), (),
                       (time_, startWidth_, endWidth_, startColor_, endColor_, emitting_))
};

}  // namespace engine
