/*
 * Moves the Camera's object toward whichever virtual camera currently wins, with the engine
 * callbacks and ManualUpdate all ending in Apply. Apply asks ChooseLive for the winner and, on a
 * change, asks BlendFor how to get there and stores the starting pose. Later calls advance
 * blendElapsed_ toward blendTime_; a blendTime_ of zero means no blend runs.
 */
#include "engine/cameras/CameraBrain.h"

#include <algorithm>

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/math/Mathf.h"

namespace engine {

// Linear in time, unlike the eased pose: 0.25 s into a 1 s blend reads 0.25 while the camera has
// covered 0.15625 of the way.
float CameraBrain::blendProgress() const {
  if (!isBlending()) return 1.0f;
  return blendElapsed_ / blendTime_;
}

void CameraBrain::LateUpdate() {
  if (updateMethod == BrainUpdateMethod::LateUpdate) Apply(Time::deltaTime);
}

void CameraBrain::FixedUpdate() {
  if (updateMethod == BrainUpdateMethod::FixedUpdate) Apply(Time::fixedDeltaTime);
}

// Ignores updateMethod, so a call on top of the engine's own update advances a running blend
// twice.
void CameraBrain::ManualUpdate(float dt) { Apply(dt); }

Ref<VirtualCamera> CameraBrain::ChooseLive() const {
  VirtualCamera* best = nullptr;
  for (VirtualCamera* v : VirtualCamera::Live()) {
    if (!v->isActiveAndEnabled()) continue;
    if (!best || v->priority > best->priority ||
        (v->priority == best->priority && v->activationOrder() > best->activationOrder()))
      best = v;
  }
  return Ref<VirtualCamera>(best);
}

CameraBlendDefinition CameraBrain::BlendFor(const VirtualCamera* from, const VirtualCamera& to) const {
  const std::string fromName = from ? from->gameObject().name() : std::string();
  const std::string& toName = to.gameObject().name();
  // Exact pairs first, then pairs with one wildcard, then "any to any".
  for (int wildcards = 0; wildcards <= 2; ++wildcards)
    for (const CameraCustomBlend& c : customBlends) {
      const bool fromAny = c.from.empty();
      const bool toAny = c.to.empty();
      // The bools add as 0 or 1: {"a", "b"} is tried in pass 0, {"a", ""} in pass 1, {"", ""} in
      // pass 2.
      if (fromAny + toAny != wildcards) continue;
      if ((fromAny || c.from == fromName) && (toAny || c.to == toName)) return c.blend;
    }
  return defaultBlend;
}

void CameraBrain::Apply(float dt) {
  Ref<Camera> camera = gameObject().GetComponent<Camera>();
  Ref<VirtualCamera> next = ChooseLive();
  if (!next) {
    live_ = {};
    blendTime_ = 0.0f;
    return;
  }
  Transform& self = transform();
  if (next.get() != live_.get()) {
    const CameraBlendDefinition blend = BlendFor(live_.get(), *next);
    // A blend starts from what the camera shows now, so a blend interrupted
    // mid-way goes on smoothly from there; the very first camera cuts.
    const bool cut = !live_ || blend.style == CameraBlendStyle::Cut || blend.time <= 0.0f;
    fromPosition_ = self.position();
    fromRotation_ = self.rotation();
    fromFov_ = camera ? camera->fieldOfView() : next->fieldOfView;
    blendTime_ = cut ? 0.0f : blend.time;
    // The switching update adds no dt, so a blend's first pose equals the old one.
    blendElapsed_ = 0.0f;
    live_ = next;
  } else if (isBlending()) {
    // Clamping ends the blend exactly at its time, and t below is then 1.
    blendElapsed_ = std::min(blendTime_, blendElapsed_ + std::max(0.0f, dt));
  }
  // Read anew on each update, so a blend follows a target that moves.
  const Transform& target = next->transform();
  float t = 1.0f;
  if (isBlending()) t = Mathf::SmoothStep(0.0f, 1.0f, blendElapsed_ / blendTime_);
  self.SetPositionAndRotation(Vector3::Lerp(fromPosition_, target.position(), t),
                              Quaternion::Slerp(fromRotation_, target.rotation(), t));
  if (camera) camera->SetFieldOfView(Mathf::Lerp(fromFov_, next->fieldOfView, t));
}

}  // namespace engine
