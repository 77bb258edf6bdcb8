#pragma once

#include <cstdint>

#include <boost/describe/class.hpp>

#include "battle/scene/character/CharacterRigs.h"
#include "engine/Behaviour.h"
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineHandle.h"

namespace engine {
class SkinnedMeshRenderer;
}

namespace Corvane {

// Blinks a hero's eyelids at random intervals through four blend shapes of
// the face mesh ("BlendShapeHead.LBlink", ".RBlink", ".LEyeWide",
// ".REyeWide"; a shape the mesh lacks is skipped). Amounts are 0..1 and
// written as weights 0..100.
//
// Scheduling runs only between ActivateBlinking and DeactivateBlinking: once
// a frame, when the countdown has run out and no blink is in progress, a
// blink starts and the countdown is set to 3..5 whole seconds. One blink
// closes both lids from where they are to _maxBlinkAmount and opens them back
// to where they were, at 2 x [min, max] speed per second, wide shapes at 0
// meanwhile. Late in the frame (after the face animation) a blink in progress
// overwrites the four shapes, and the countdown runs while scheduling does.
// Random numbers come from the engine's shared seeded source. Main thread only.
class Blinking : public engine::Behaviour, public IBlinkRig {
 public:
  static constexpr const char* LeftBlinkShape = "BlendShapeHead.LBlink";
  static constexpr const char* RightBlinkShape = "BlendShapeHead.RBlink";
  static constexpr const char* LeftWideShape = "BlendShapeHead.LEyeWide";
  static constexpr const char* RightWideShape = "BlendShapeHead.REyeWide";

  float _maxBlinkAmount = 1.0f;
  engine::Ref<engine::SkinnedMeshRenderer> _faceRenderer;
  float _blinkSpeedMin = 2.0f;
  float _blinkSpeedMax = 5.0f;

  bool IsBlinkingActive() const override { return _blnkProcess.running(); }
  bool IsBlinking() const override { return _isBlinking; }
  float NextBlinkTimer() const { return _nextBlinkTimer; }
  void ActivateBlinking() override;
  void DeactivateBlinking() override;
  void PerformBlinking() override;
  void SetBlinkAmount(float left, float right);
  void SetWideAmount(float lwide, float rwide);
  void GetBlinkAmount(float& left, float& right, float& lwide, float& rwide) const;
  // The blend shape indices found in the face mesh (-1: missing).
  int32_t LeftEyeBlinkIndex() const { return _leftEyeBlinkIndex; }
  int32_t LeftEyeWideIndex() const { return _leftEyeWideIndex; }

 protected:
  void Awake() override;
  void LateUpdate() override;

 private:
  engine::Routine ProcessBlinking();
  engine::Routine PerformBlinkingCR();
  void FindIndices();
  void Write(int32_t index, float amount);
  float Read(int32_t index) const;

  int32_t _leftEyeBlinkIndex = -1;
  int32_t _rightEyeBlinkIndex = -1;
  int32_t _leftEyeWideIndex = -1;
  int32_t _rightEyeWideIndex = -1;
  engine::RoutineHandle _blnkProcess;
  bool _isBlinking = false;
  float _blinkAmountLeft = 0.0f;
  float _blinkAmountRight = 0.0f;
  float _blinkAmountLeftWide = 0.0f;
  float _blinkAmountRightWide = 0.0f;
  float _nextBlinkTimer = 0.0f;

  BOOST_DESCRIBE_CLASS(Blinking, (engine::Behaviour),
                       (_maxBlinkAmount, _faceRenderer, _blinkSpeedMin, _blinkSpeedMax), (), ())
};

}  // namespace Corvane
