#pragma once

#include <boost/describe/class.hpp>

#include "engine/Behaviour.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Vector3.h"

namespace Corvane {

// Plays curves of local position, rotation (degrees) and scale over
// AnimationTime seconds, each offset by a random amount drawn on enable,
// and lets the object sag by m_gravity a little more every frame. Without
// m_loop the object keeps its last pose once the time is up.
class vfx_animatedTransform : public engine::Behaviour {
 public:
  engine::AnimationCurve TranslateXCurve = Flat(0);
  float MaxRandomXTranslation = 0;
  engine::AnimationCurve TranslateYCurve = Flat(0);
  float MaxRandomYTranslation = 0;
  engine::AnimationCurve TranslateZCurve = Flat(0);
  float MaxRandomZTranslation = 0;
  engine::AnimationCurve RotateXCurve = Flat(0);
  float MaxRandomXRotation = 0;
  engine::AnimationCurve RotateYCurve = Flat(0);
  float MaxRandomYRotation = 0;
  engine::AnimationCurve RotateZCurve = Flat(0);
  float MaxRandomZRotation = 0;
  engine::AnimationCurve ScaleXCurve = Flat(1);
  float MaxRandomXScale = 0;
  engine::AnimationCurve ScaleYCurve = Flat(1);
  float MaxRandomYScale = 0;
  engine::AnimationCurve ScaleZCurve = Flat(1);
  float MaxRandomZScale = 0;
  float AnimationTime = 1;
  float AnimationOffset = 0;
  float m_gravity = 0;
  bool m_loop = false;
  float _time = -1;
  bool _timeSetExternally = false;
  float elapsedTime = 0;
  engine::Vector3 m_dynamicPos{};
  float m_fixedMaxRandomXTranslation = 0, m_fixedMaxRandomYTranslation = 0, m_fixedMaxRandomZTranslation = 0;
  float m_fixedMaxRandomXRotation = 0, m_fixedMaxRandomYRotation = 0, m_fixedMaxRandomZRotation = 0;
  float m_fixedMaxRandomXScale = 0, m_fixedMaxRandomYScale = 0, m_fixedMaxRandomZScale = 0;

  // Restarts the animation with new random offsets.
  void Init();
  // The time the curves are read at.
  float GetTime() const { return _timeSetExternally ? _time : elapsedTime; }

 protected:
  static engine::AnimationCurve Flat(float v) { return engine::AnimationCurve::Constant(0, 1, v); }
  void OnEnable() override { Init(); }
  void LateUpdate() override;
  // Called with the curve time u of each animated frame.
  virtual void AnimateExtra(float /*u*/) {}

  BOOST_DESCRIBE_CLASS(vfx_animatedTransform, (engine::Behaviour),
                       (TranslateXCurve, MaxRandomXTranslation, TranslateYCurve, MaxRandomYTranslation,
                        TranslateZCurve, MaxRandomZTranslation, RotateXCurve, MaxRandomXRotation,
                        RotateYCurve, MaxRandomYRotation, RotateZCurve, MaxRandomZRotation, ScaleXCurve,
                        MaxRandomXScale, ScaleYCurve, MaxRandomYScale, ScaleZCurve, MaxRandomZScale,
                        AnimationTime, AnimationOffset, m_gravity, m_loop, _time, _timeSetExternally),
                       (), ())
};

}  // namespace Corvane
