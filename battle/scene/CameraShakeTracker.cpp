/*
 * Shakes cameras around stored rest points. An effect waits until a tracker exists, then enrols
 * its camera with the position it has at that moment. A shake copies the list of enrolled cameras
 * and, frame by frame, computes each position from the rest point, not from where the camera is
 * now, so overlapping shakes neither add up nor drift.
 */
#include "battle/scene/CameraShakeTracker.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "common/DynamicRef.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/TypeRegistration.h"
#include "engine/math/Mathf.h"
#include "engine/math/Random.h"
#include "engine/routine/Waits.h"

ENGINE_TYPE(Corvane::CameraProxy, engine::Behaviour);
ENGINE_TYPE(Corvane::CameraShakeTracker, engine::Behaviour);
ENGINE_TYPE(Corvane::CameraShakeEffect, engine::Behaviour);

namespace Corvane {
namespace {

// Where an enrolled camera rests, or nothing when it is not enrolled.
const engine::Vector3* RestOf(const std::vector<std::pair<engine::Ref<CameraProxy>, engine::Vector3>>& shaken,
                              const engine::Ref<CameraProxy>& cam) {
  for (const auto& e : shaken)
    if (e.first.cell() == cam.cell()) return &e.second;
  return nullptr;
}

}  // namespace

void CameraShakeTracker::RegisterCamera(const engine::Ref<CameraProxy>& cam, engine::Vector3 originalPos) {
  if (!cam || Enrolled(cam)) return;
  _camerasToBeShaken.emplace_back(cam, originalPos);
  _everEnrolled = true;
}

void CameraShakeTracker::UnregisterCamera(const engine::Ref<CameraProxy>& cam) {
  std::erase_if(_camerasToBeShaken, [&](const auto& e) { return e.first.cell() == cam.cell(); });
}

bool CameraShakeTracker::Enrolled(const engine::Ref<CameraProxy>& cam) const {
  return std::any_of(_camerasToBeShaken.begin(), _camerasToBeShaken.end(),
                     [&](const auto& e) { return e.first.cell() == cam.cell(); });
}

engine::Routine CameraShakeTracker::ShakeCameras(float intensity, float duration) {
  float t = 0.0f;
  // The flag stays set after the last camera leaves, so a later shake still runs its full duration
  // with nothing to move.
  if (!_everEnrolled) co_return;
  std::vector<engine::Ref<CameraProxy>> snapshot;
  for (const auto& e : _camerasToBeShaken) snapshot.push_back(e.first);
  while (t < duration) {
    t += engine::Time::deltaTime;
    // At 0.75 of the duration this is 3 - 3 = 0, at 0.875 it is 0.5, at the end 1. A duration of 0
    // never enters the loop, so it is never divided by.
    const float fade = engine::Mathf::Clamp(t / duration * 4.0f - 3.0f, 0.0f, 1.0f);
    const float c = (1.0f - fade) * intensity;
    const float r1 = engine::Random::value();
    const float r2 = engine::Random::value();
    for (const auto& cam : snapshot) {
      // Looked up again each frame: enrolling or leaving during the wait can move or erase
      // entries, and a kept pointer would dangle. A camera that leaves mid-shake is neither moved
      // nor restored afterwards.
      const engine::Vector3* rest = RestOf(_camerasToBeShaken, cam);
      if (!rest || !cam) continue;
      cam->transform().SetPosition(
          {rest->x + (2.0f * r1 - 1.0f) * c, rest->y + (2.0f * r2 - 1.0f) * c, rest->z});
    }
    co_await engine::NextFrame{};
  }
  for (const auto& cam : snapshot) {
    const engine::Vector3* rest = RestOf(_camerasToBeShaken, cam);
    if (rest && cam) cam->transform().SetPosition(*rest);
  }
}

void CameraShakeEffect::OnEnable() {
  _cam = gameObject().GetComponent<CameraProxy>();
  StartCoroutine(Enrol());
}

engine::Routine CameraShakeEffect::Enrol() {
  while (!DynamicRef<>::FindByType<CameraShakeTracker>()) co_await engine::NextFrame{};
  if (auto tracker = DynamicRef<>::FindByType<CameraShakeTracker>())
    tracker->RegisterCamera(_cam, transform().position());
}

void CameraShakeEffect::OnDestroy() {
  if (!_cam) return;
  if (auto tracker = DynamicRef<>::FindByType<CameraShakeTracker>()) tracker->UnregisterCamera(_cam);
}

}  // namespace Corvane
