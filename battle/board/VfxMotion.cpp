/*
 * Moves or turns an object's own transform frame by frame, or switches another object on and off
 * by a timer. The two facing classes share FaceMovement and differ in how long they call it. Start
 * records the reference position that the later LateUpdate calls measure from, and speeds are
 * multiplied by the frame time so that motion does not depend on the frame rate.
 */
#include "battle/board/VfxMotion.h"

#include <cmath>
#include <exception>
#include <string>

#include "common/Log.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/TypeRegistration.h"
#include "engine/math/Quaternion.h"

namespace Corvane {
namespace {
// Squared distance, so an object must move more than 0.01 units before it turns.
constexpr float kMinMoveSqr = 0.0001f;

// Faces the object along its movement since last; true when it moved.
bool FaceMovement(engine::Transform& t, engine::Vector3& last, bool local) {
  const engine::Vector3 d = t.position() - last;
  // last is kept on a small move, so slow movement adds up: at 0.004 units a frame the third frame
  // reaches 0.012 and turns the object. It also keeps a zero vector away from LookRotation.
  if (d.sqrMagnitude() <= kMinMoveSqr) return false;
  last = t.position();
  const engine::Quaternion look = engine::Quaternion::LookRotation(d);
  if (local)
    t.SetLocalRotation(look);
  else
    t.SetRotation(look);
  return true;
}
}  // namespace

void vfx_oscillator::Update() {
  const float dt = engine::Time::deltaTime;
  timeCounter += dt * speed;
  spiralFactor += dt * spiralScale;
  // Before the spiral has grown the circle has no size yet to shrink from.
  if (spiralFactor == 0) return;
  // Dividing by the growing factor shrinks the circle: with the default values the x reach is 20
  // after one second and 2 after ten.
  transform().SetLocalPosition({std::cos(timeCounter) * xdistance / spiralFactor,
                                std::sin(timeCounter) * zdistance / spiralFactor, 0});
}

void point2Fwd::Start() { m_lastPosition = transform().position(); }
void point2Fwd::LateUpdate() { FaceMovement(transform(), m_lastPosition, m_localRotation); }

void vfx_point2FwdDirection::Start() { m_lastPosition = transform().position(); }
void vfx_point2FwdDirection::LateUpdate() {
  m_elapsedTime += engine::Time::deltaTime;
  // Once the time is up the object keeps its last rotation.
  if (m_elapsedTime < m_deactivateTime) FaceMovement(transform(), m_lastPosition, m_localRotation);
}

void cameraOffset::Start() {
  m_initialposition = transform().localPosition();
  m_visibleCamera = engine::Camera::main();
}

void cameraOffset::LateUpdate() {
  if (!m_visibleCamera) return;
  // Each frame starts again from the anchor, not from the current position; otherwise m_depth
  // would be added on top of itself and the object would drift along the view ray.
  engine::Vector3 anchor = m_initialposition;
  if (engine::Transform* parent = transform().parent()) anchor = anchor + parent->position();
  engine::Vector3 screen = m_visibleCamera->WorldToScreenPoint(anchor);
  screen.z += m_depth;
  transform().SetPosition(m_visibleCamera->ScreenToWorldPoint(screen));
}

void DelayedActivation::OnDisable() {
  if (m_prefab) m_prefab->SetActive(false);
}

void DelayedActivation::Update() {
  m_elapsedTime += engine::Time::deltaTime;
  if (!m_prefab) return;
  try {
    // The delay stays exceeded after the lifetime ends, so without _expired this line would show
    // the object again on the next frame.
    if (m_elapsedTime > m_SpawnDelay && !_expired) m_prefab->SetActive(true);
    // With a delay of 1 and a lifetime of 2, the object appears once the clock passes 1 and its
    // time ends past 3. Hiding wins when both flags are set; with neither, it stays visible.
    if (m_elapsedTime > m_SpawnDelay + m_lifetime && m_prefab->activeSelf()) {
      if (m_deactivateAfterLifetime) {
        m_prefab->SetActive(false);
        _expired = true;
      } else if (m_killAfterm_lifetime && !_destroyScheduled) {
        // The object can stay active after the request, so the flag keeps it from being repeated
        // each frame.
        _destroyScheduled = true;
        engine::Object::Destroy(m_prefab, m_SpawnDelay + m_lifetime);
      }
    }
  } catch (const std::exception& e) {
    Tolvar::Log::Error("DelayedActivation",
                       "Error setting VFX prefab " + gameObject().name() + ": " + std::string(e.what()));
  }
}

void RotateGO::Update() {
  engine::Vector3 axis{};
  switch (RotateAxis) {
    case Axis::X:
      axis = {1, 0, 0};
      break;
    case Axis::Y:
      axis = {0, 1, 0};
      break;
    case Axis::Z:
      axis = {0, 0, 1};
      break;
  }
  // At a Speed of 90, a frame of 0.02 s turns the object by 1.8 degrees.
  transform().Rotate(axis, Speed * engine::Time::deltaTime, engine::Space::Self);
}

void RotateAroundForward::Update() {
  const engine::Vector3 f = transform().forward();
  transform().Rotate({-f.x, -f.y, -f.z}, DegreesPerSecond * engine::Time::deltaTime, engine::Space::Self);
}

}  // namespace Corvane

ENGINE_TYPE(Corvane::vfx_oscillator, engine::Behaviour);
ENGINE_TYPE(Corvane::point2Fwd, engine::Behaviour);
ENGINE_TYPE(Corvane::vfx_point2FwdDirection, engine::Behaviour);
ENGINE_TYPE(Corvane::cameraOffset, engine::Behaviour);
ENGINE_TYPE(Corvane::DelayedActivation, engine::Behaviour);
ENGINE_TYPE(Corvane::RotateGO, engine::Behaviour);
ENGINE_TYPE(Corvane::RotateAroundForward, engine::Behaviour);
