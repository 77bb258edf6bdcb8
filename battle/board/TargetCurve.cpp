/*
 * Computes points on a curved path and the rotation that looks along it. Lerp alone turns progress
 * into a position; the facing is derived from two Lerp samples a small step apart, so it follows
 * changes to the path formula by itself. The path methods change no member, and the caller passes
 * both end points and the progress on each call.
 */
#include "battle/board/TargetCurve.h"

#include <utility>

#include "engine/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Random.h"

namespace Corvane {

namespace {
// Progress step between the two samples that give the direction of travel.
constexpr float kFacingStep = 0.001f;
}  // namespace

TargetCurve::TargetCurve(engine::Vector3 plane, engine::Vector2 scale,
                         std::optional<engine::AnimationCurve> speed,
                         std::optional<engine::AnimationCurve> swerve,
                         std::optional<engine::AnimationCurve> lift)
    : Speed(std::move(speed)), Swerve(std::move(swerve)), Lift(std::move(lift)), Plane(plane), Scale(scale) {}

engine::Vector3 TargetCurve::Lerp(engine::Vector3 start, engine::Vector3 end, float k) const {
  // Swerve and lift are read at the eased progress as it is; the clamp below holds only the
  // straight part between start and end.
  const float progress = Speed ? Speed->Evaluate(k) : k;
  const float swerve = Swerve ? Swerve->Evaluate(progress) * Scale.x : 0.0f;
  const float lift = Lift ? Lift->Evaluate(progress) * Scale.y : 0.0f;
  const engine::Vector3 side = engine::Vector3::Cross(end - start, Plane).normalized();
  return start + (end - start) * engine::Mathf::Clamp(progress, 0.0f, 1.0f) + side * swerve + Plane * lift;
}

engine::Quaternion TargetCurve::Facing(engine::Vector3 start, engine::Vector3 end, float k) const {
  return FacingFrom(Lerp(start, end, k), start, end, k);
}

engine::Quaternion TargetCurve::FacingFrom(engine::Vector3 p, engine::Vector3 start, engine::Vector3 end,
                                           float k) const {
  // Near the start there is no room for a sample behind, as the clamp would pin it to the start.
  // So k = 0 is compared with 0.001, and k = 0.5 with 0.499.
  const bool behind = k > kFacingStep;
  const engine::Vector3 q = Lerp(start, end, behind ? k - kFacingStep : k + kFacingStep);
  const engine::Vector3 d = q - p;
  if (d.sqrMagnitude() <= 0.0f) return engine::Quaternion::identity();
  engine::Quaternion look = engine::Quaternion::LookRotation(d, Plane);
  // The sample behind points back along the path: turn half round in the
  // object's own frame so it faces its travel.
  if (behind) look = look * engine::Quaternion::AngleAxis(180.0f, Plane);
  return look;
}

void TargetCurve::Follow(engine::Transform& target, engine::Vector3 start, engine::Vector3 end,
                         float k) const {
  const engine::Vector3 p = Lerp(start, end, k);
  target.SetPosition(p);
  target.SetRotation(FacingFrom(p, start, end, k));
}

engine::AnimationCurve TargetCurve::RandomAnimationCurve(int keys, float start, float end, float yvariance,
                                                         float xvariance) {
  engine::AnimationCurve curve;
  curve.AddKey(0.0f, start);
  // Five keys give inner times of 0.25, 0.5 and 0.75 before jitter; with two or fewer the loop is
  // skipped and just the end keys remain.
  for (int i = 2; i <= keys - 1; ++i) {
    const engine::Vector2 jitter = engine::Random::insideUnitCircle();
    const float time = static_cast<float>(i - 1) / static_cast<float>(keys - 1) + jitter.x * xvariance;
    const float value = engine::Mathf::Lerp(start, end, engine::Mathf::Clamp01(time)) + jitter.y * yvariance;
    curve.AddKey(time, value);
  }
  curve.AddKey(1.0f, end);
  // Smoothing waits until the keys are all in, since a tangent depends on the neighbouring keys.
  for (int i = 0; i < curve.length(); ++i) curve.SmoothTangents(i, 0.0f);
  return curve;
}

}  // namespace Corvane
