#pragma once

#include <string>
#include <vector>

#include <boost/describe/class.hpp>

#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/TypeCode.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Color.h"
#include "engine/routine/Routine.h"

namespace engine {
class Canvas;
class CanvasGroup;
class Image;
class ParticleSystem;
class TextGraphic;
class Transform;
}  // namespace engine

namespace Corvane {

// A small reward effect (experience, gold, trophies) that flies into a HUD
// element: created from its template as a child of the target, it moves and
// scales along curves relative to the target (optional), arrives exactly at
// the target's origin, plays its bursts there, fades out along its own
// curves (optional) and destroys itself once the bursts have died. The two
// progress flags only ever go from false to true; an effect without the move
// never sets MoveToTargetFinished, one without the fade-out never sets
// FadeOutFinished. Frame-stepped on scaled game time; main thread only.
class VfxController : public engine::Behaviour {
 public:
  // ---- template data ----
  engine::Ref<engine::CanvasGroup> _canvasGroup;
  engine::Ref<engine::Canvas> _canvas;
  std::string _canvasSortingLayerName = "MainMenu_Vfx";
  engine::Ref<engine::Image> _icon;        // may be absent
  engine::Ref<engine::TextGraphic> _text;  // may be absent
  std::vector<engine::Ref<engine::ParticleSystem>> _onTargetReachedVfxs;
  bool _enableMoveToTarget = false;
  // Local x and y over seconds of the move; its duration is the x curve's last key.
  engine::AnimationCurve _xAxisToTargetMovement, _yAxisToTargetMovement;
  engine::AnimationCurve _scaleToTarget;
  // Seconds of the alpha ramp at the start of the move; 0 or less: no ramp.
  float _fadeInDuration = 0.2f;
  bool _enableFadeOut = false;
  bool _disableIconOnFadeOut = false;
  bool _disableTextOnFadeOut = false;
  // Local x and y over seconds of the fade-out; its duration is the x curve's last key.
  engine::AnimationCurve _xAxisFadeOutMovement, _yAxisFadeOutMovement;
  engine::AnimationCurve _scaleFadeOut;

  engine::Event<> OnStartMoveToTarget;
  engine::Event<> OnTargetReachedEvent;

  bool MoveToTargetFinished() const { return _moveToTargetFinished; }
  bool FadeOutFinished() const { return _fadeOutFinished; }

  // A new effect under the target, its text set when text is not empty;
  // none (and nothing created) without a template or a target.
  static engine::Ref<VfxController> SpawnVfx(const engine::Ref<VfxController>& vfxPrefab,
                                             const engine::Ref<engine::Transform>& targetParentTransform,
                                             const std::string& text);
  static engine::Ref<VfxController> SpawnVfx(const engine::Ref<VfxController>& vfxPrefab,
                                             const engine::Ref<engine::Transform>& targetParentTransform,
                                             engine::Color textColor, const std::string& text);

 protected:
  void Start() override;

 private:
  engine::Routine Life();
  engine::Routine MoveToTarget();
  engine::Routine FadeOut();
  engine::Routine CleanUp();

  bool _moveToTargetFinished = false;
  bool _fadeOutFinished = false;

  BOOST_DESCRIBE_CLASS(VfxController, (engine::Behaviour), (), (),
                       (_canvasGroup, _canvas, _canvasSortingLayerName, _icon, _text, _onTargetReachedVfxs,
                        _enableMoveToTarget, _xAxisToTargetMovement, _yAxisToTargetMovement, _scaleToTarget,
                        _fadeInDuration, _enableFadeOut, _disableIconOnFadeOut, _disableTextOnFadeOut,
                        _xAxisFadeOutMovement, _yAxisFadeOutMovement, _scaleFadeOut))
};

}  // namespace Corvane

ENGINE_TYPE_EXTERN(Corvane::VfxController);
