#pragma once

#include <cstdint>

#include <boost/describe/class.hpp>
#include <boost/describe/enum.hpp>

#include "engine/Behaviour.h"
#include "engine/Object.h"
#include "engine/math/Vector3.h"

namespace engine {
class Camera;
class GameObject;
}  // namespace engine

// Small scripts of effect templates that move or turn their own object.
// They hold no game state; their values come from the template.
namespace Corvane {

// Circles in the local x-y plane on a spiral that tightens over time.
class vfx_oscillator : public engine::Behaviour {
 public:
  float timeCounter = 0, spiralFactor = 0;
  float speed = 5, xdistance = 4, zdistance = 7, spiralScale = 0.2f;

 protected:
  void Update() override;
  BOOST_DESCRIBE_CLASS(vfx_oscillator, (engine::Behaviour), (speed, xdistance, zdistance, spiralScale), (),
                       ())
};

// Turns the object to face the way it moves.
class point2Fwd : public engine::Behaviour {
 public:
  engine::Vector3 m_lastPosition{};
  bool m_localRotation = false;

 protected:
  void Start() override;
  void LateUpdate() override;
  BOOST_DESCRIBE_CLASS(point2Fwd, (engine::Behaviour), (m_localRotation), (), ())
};

// point2Fwd for the first m_deactivateTime seconds of its life only.
class vfx_point2FwdDirection : public engine::Behaviour {
 public:
  engine::Vector3 m_lastPosition{};
  float m_deactivateTime = 5;
  bool m_localRotation = false;
  float m_elapsedTime = 0;

 protected:
  void Start() override;
  void LateUpdate() override;
  BOOST_DESCRIBE_CLASS(vfx_point2FwdDirection, (engine::Behaviour), (m_deactivateTime, m_localRotation), (),
                       ())
};

// Keeps its place on screen while moved m_depth units along the view ray.
class cameraOffset : public engine::Behaviour {
 public:
  float m_depth = -1;
  engine::Vector3 m_initialposition{};
  engine::Ref<engine::Camera> m_visibleCamera;

 protected:
  void Start() override;
  void LateUpdate() override;
  BOOST_DESCRIBE_CLASS(cameraOffset, (engine::Behaviour), (m_depth), (), ())
};

// Shows m_prefab after m_SpawnDelay seconds for m_lifetime seconds, then
// hides or destroys it.
class DelayedActivation : public engine::Behaviour {
 public:
  float m_SpawnDelay = 0;
  engine::Ref<engine::GameObject> m_prefab;
  bool m_killAfterm_lifetime = false;
  float m_lifetime = 2;
  bool m_deactivateAfterLifetime = false;
  float m_elapsedTime = 0;

  // Restarts the clock.
  void Init() {
    m_elapsedTime = 0;
    _expired = false;
  }

 protected:
  void OnEnable() override { Init(); }
  void OnDisable() override;
  void Update() override;

 private:
  bool _destroyScheduled = false;
  bool _expired = false;
  BOOST_DESCRIBE_CLASS(DelayedActivation, (engine::Behaviour),
                       (m_SpawnDelay, m_prefab, m_killAfterm_lifetime, m_lifetime, m_deactivateAfterLifetime),
                       (), ())
};

// Spins about one of its local axes.
class RotateGO : public engine::Behaviour {
 public:
  enum class Axis : int32_t { X = 0, Y = 1, Z = 2 };
  BOOST_DESCRIBE_NESTED_ENUM(Axis, X, Y, Z)
  Axis RotateAxis = Axis::X;
  float Speed = 0;  // degrees per second

 protected:
  void Update() override;
  BOOST_DESCRIBE_CLASS(RotateGO, (engine::Behaviour), (RotateAxis, Speed), (), ())
};

// Spins about its own backward axis.
class RotateAroundForward : public engine::Behaviour {
 public:
  float DegreesPerSecond = 120;

 protected:
  void Update() override;
  BOOST_DESCRIBE_CLASS(RotateAroundForward, (engine::Behaviour), (DegreesPerSecond), (), ())
};

}  // namespace Corvane
