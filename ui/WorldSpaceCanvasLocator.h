#pragma once

#include <cstdint>
#include <string>

#include <boost/describe/class.hpp>

#include "engine/Behaviour.h"
#include "engine/math/Vector3.h"

namespace engine {
class Camera;
class RectTransform;
}  // namespace engine

namespace Corvane {

// Marks an island canvas of the main-menu hub: the hub reads and sets its
// fields; while parallax is on, the canvas shifts sideways and grows or
// shrinks as the world camera passes the locator, around the rest state
// InitParallax took. Main thread only.
class WorldSpaceCanvasLocator : public engine::Behaviour {
 public:
  engine::Ref<engine::Camera> SceneCamera;
  engine::Ref<engine::RectTransform> CanvasRect;
  // Layout slot.
  int32_t Order = 0;
  std::string SceneName;
  bool UseParallax = false;
  // World units of camera distance at which the parallax is at its full size.
  float MaxDelta = 0.0f;
  float ParallaxMove = 0.0f;
  float ParallaxScale = 0.1f;
  float RestingScale = 1.0f;

  // The world camera of the canvas on CanvasRect (none without one).
  engine::Ref<engine::Camera> WorldCamera() const;
  void SetWorldCamera(engine::Ref<engine::Camera> camera);
  // The rest state: CanvasRect's local scale and anchored position now.
  void InitParallax();

  float Delta() const { return _delta; }
  float Normalized() const { return _normalized; }

 protected:
  void Update() override;

 private:
  float _delta = 0.0f;
  float _normalized = 0.0f;
  engine::Vector3 _initScale;
  engine::Vector3 _initPosition;

  BOOST_DESCRIBE_CLASS(WorldSpaceCanvasLocator, (engine::Behaviour), (), (),
                       (SceneCamera, CanvasRect, Order, SceneName, UseParallax, MaxDelta, ParallaxMove,
                        ParallaxScale, RestingScale, _delta, _normalized, _initScale, _initPosition))
};

}  // namespace Corvane
