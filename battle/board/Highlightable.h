#pragma once

#include <cstdint>

#include <boost/describe/class.hpp>

#include "engine/Behaviour.h"
#include "engine/Object.h"
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineHandle.h"

namespace engine {
class Animator;
class Material;
class MeshRenderer;
}  // namespace engine

namespace Corvane {

// Something that can be lit out of the battle vignette (pawns, artifacts,
// players). Its renderer shows only while both the vignette and its own
// highlight are up. Main thread only.
class Highlightable : public engine::Behaviour {
 public:
  engine::Ref<engine::Animator> _animator;
  // Written by the animator's clips.
  float _highlightIntensity = 0.0f;
  engine::Ref<engine::MeshRenderer> _highlightRenderer;
  bool _manageRenderer = true;
  float _vignetteIntensity = 0.0f;
  engine::Ref<engine::Material> _highlightMat;
  engine::RoutineHandle _animCoroutine;
  int32_t _vignetteIntensityShaderId = 0;
  int32_t _highlightIntensityShaderId = 0;

  void SetHighlighted(bool enableHighlight);
  void SetVignetteIntensity(float intensity);
  void CheckRendererEnabled();
  void AnimatorIdle() {}

 protected:
  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDestroy() override;

 private:
  engine::Routine StartUp();
  engine::Routine PerFrame();
  bool _started = false;

  BOOST_DESCRIBE_CLASS(Highlightable, (engine::Behaviour),
                       (_animator, _highlightIntensity, _highlightRenderer, _manageRenderer), (), ())
};

}  // namespace Corvane
