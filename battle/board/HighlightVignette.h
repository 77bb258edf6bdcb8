#pragma once

#include <cstdint>
#include <vector>

#include <boost/describe/class.hpp>

#include "engine/Behaviour.h"
#include "engine/Object.h"
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineHandle.h"

namespace engine {
class Animator;
class Material;
}  // namespace engine

namespace Corvane {

class Highlightable;
class HighlightVignetteCamera;

// The battle's one full-screen darkening: its animator fades the intensity,
// which is pushed every frame into the vignette material, every registered
// highlightable and every registered camera. Held by the application object.
// Main thread only.
class HighlightVignette : public engine::Behaviour {
 public:
  engine::Ref<engine::Material> _vignetteMaterial;
  engine::Ref<engine::Animator> _animator;
  // Written by the animator's clips.
  float _vignetteIntensity = 0.0f;
  std::vector<engine::Ref<Highlightable>> _highlightables;
  std::vector<engine::Ref<HighlightVignetteCamera>> _vignetteCameras;
  engine::RoutineHandle _animCoroutine;
  int32_t _dimIntensityMatId = 0;

  // Ignored without an animator.
  void SetVignetteEnabled(bool vignetteEnabled);
  void Register(Highlightable& highlightable);
  void Unregister(Highlightable& highlightable);
  void Register(HighlightVignetteCamera& cam);
  void Unregister(HighlightVignetteCamera& cam);
  void AnimatorIdle() {}

 protected:
  void Awake() override;
  void Start() override;
  void OnEnable() override;

 private:
  engine::Routine StartUp();
  engine::Routine PushIntensity();
  bool _started = false;

  BOOST_DESCRIBE_CLASS(HighlightVignette, (engine::Behaviour),
                       (_vignetteMaterial, _animator, _vignetteIntensity), (), ())
};

}  // namespace Corvane
