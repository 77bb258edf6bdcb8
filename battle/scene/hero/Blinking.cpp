/*
 * Splits a blink between a coroutine that computes and a late update that writes. ProcessBlinking
 * waits for the countdown and calls PerformBlinking, whose coroutine moves the four _blinkAmount
 * fields frame by frame. LateUpdate copies those fields to the face while _isBlinking is set, and
 * Write and Read convert between amounts and weights. The shape indices are looked up once in
 * Awake, so the renderer has to be assigned before then.
 */
#include "battle/scene/hero/Blinking.h"

#include <algorithm>

#include "engine/Time.h"
#include "engine/TypeRegistration.h"
#include "engine/math/Random.h"
#include "engine/render/Mesh.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/routine/Waits.h"

ENGINE_TYPE(Corvane::Blinking, engine::Behaviour);

namespace Corvane {

void Blinking::Awake() {
  // The integer range leaves out its upper end, so the first wait is 2, 3, 4 or 5 seconds.
  _nextBlinkTimer = static_cast<float>(engine::Random::Range(2, 6));
  FindIndices();
}

void Blinking::FindIndices() {
  const engine::Mesh* mesh =
      _faceRenderer && _faceRenderer->sharedMesh() ? _faceRenderer->sharedMesh().get() : nullptr;
  auto find = [mesh](const char* name) { return mesh ? mesh->GetBlendShapeIndex(name) : -1; };
  _leftEyeBlinkIndex = find(LeftBlinkShape);
  _rightEyeBlinkIndex = find(RightBlinkShape);
  _leftEyeWideIndex = find(LeftWideShape);
  _rightEyeWideIndex = find(RightWideShape);
}

void Blinking::ActivateBlinking() {
  if (!_blnkProcess.running()) _blnkProcess = StartCoroutine(ProcessBlinking());
}

void Blinking::DeactivateBlinking() {
  // Stops the scheduling loop only. A blink runs in its own coroutine, so one in progress still
  // reopens the lids.
  if (_blnkProcess.running()) StopCoroutine(_blnkProcess);
  _blnkProcess = {};
}

void Blinking::PerformBlinking() {
  _nextBlinkTimer = static_cast<float>(engine::Random::Range(3, 6));
  StartCoroutine(PerformBlinkingCR());
}

engine::Routine Blinking::ProcessBlinking() {
  for (;;) {
    // A countdown that runs out during a blink waits here until that blink has ended.
    if (_nextBlinkTimer <= 0.0f && !_isBlinking) PerformBlinking();
    co_await engine::NextFrame{};
  }
}

engine::Routine Blinking::PerformBlinkingCR() {
  // Drawn once, so closing and opening share one speed. The default 2..5 gives 4..10 per second: a
  // full close takes 0.25 to 0.1 s.
  const float speed = 2.0f * engine::Random::Range(_blinkSpeedMin, _blinkSpeedMax);
  float startLeft = 0.0f, startRight = 0.0f, startLWide = 0.0f, startRWide = 0.0f;
  // Read before _isBlinking is set, while the weights are still those of the face and not of this
  // blink.
  GetBlinkAmount(startLeft, startRight, startLWide, startRWide);
  _isBlinking = true;
  _blinkAmountLeft = startLeft;
  _blinkAmountRight = startRight;
  _blinkAmountLeftWide = 0.0f;
  _blinkAmountRightWide = 0.0f;
  // Runs until both lids are shut; the clamp holds the one that arrives first. With steps of 0.25,
  // a lid starting at 0.5 is shut after two steps and waits for one starting at 0, which needs
  // four.
  while (_blinkAmountLeft < _maxBlinkAmount || _blinkAmountRight < _maxBlinkAmount) {
    const float step = speed * engine::Time::deltaTime;
    _blinkAmountLeft = std::min(_maxBlinkAmount, _blinkAmountLeft + step);
    _blinkAmountRight = std::min(_maxBlinkAmount, _blinkAmountRight + step);
    co_await engine::NextFrame{};
  }
  while (_blinkAmountLeft > startLeft || _blinkAmountRight > startRight) {
    const float step = speed * engine::Time::deltaTime;
    _blinkAmountLeft = std::max(startLeft, _blinkAmountLeft - step);
    _blinkAmountRight = std::max(startRight, _blinkAmountRight - step);
    // The wait after the last step gives LateUpdate a frame to write the start amounts before
    // _isBlinking is cleared.
    co_await engine::NextFrame{};
  }
  _blinkAmountLeftWide = startLWide;
  _blinkAmountRightWide = startRWide;
  // Written here: late in the frame only a running blink writes, and the
  // wide shapes would otherwise stay at 0 on a face nothing else animates.
  SetWideAmount(startLWide, startRWide);
  _isBlinking = false;
}

void Blinking::LateUpdate() {
  if (_isBlinking) {
    SetBlinkAmount(_blinkAmountLeft, _blinkAmountRight);
    SetWideAmount(_blinkAmountLeftWide, _blinkAmountRightWide);
  }
  if (_blnkProcess.running()) _nextBlinkTimer -= engine::Time::deltaTime;
}

void Blinking::Write(int32_t index, float amount) {
  if (index != -1 && _faceRenderer) _faceRenderer->SetBlendShapeWeight(index, amount * 100.0f);
}

float Blinking::Read(int32_t index) const {
  // A missing shape or renderer reads as 0, so a blink treats that lid as fully open.
  return index != -1 && _faceRenderer ? _faceRenderer->GetBlendShapeWeight(index) / 100.0f : 0.0f;
}

void Blinking::SetBlinkAmount(float left, float right) {
  Write(_leftEyeBlinkIndex, left);
  Write(_rightEyeBlinkIndex, right);
}

void Blinking::SetWideAmount(float lwide, float rwide) {
  Write(_leftEyeWideIndex, lwide);
  Write(_rightEyeWideIndex, rwide);
}

void Blinking::GetBlinkAmount(float& left, float& right, float& lwide, float& rwide) const {
  left = Read(_leftEyeBlinkIndex);
  right = Read(_rightEyeBlinkIndex);
  lwide = Read(_leftEyeWideIndex);
  rwide = Read(_rightEyeWideIndex);
}

}  // namespace Corvane
