// The attention half of the character brain: the points of interest it
// knows, the choice of one, and the blending of head and eyes toward it.

#include <cmath>

#include "battle/scene/character/CharacterBehaviour.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/animation/Animator.h"
#include "engine/math/Mathf.h"
#include "engine/math/Random.h"
#include "engine/routine/Waits.h"

namespace Corvane {
namespace {

using engine::Vector3;

// The reference holds a point interface, so its component is cast to Behaviour to ask for the
// enabled state. An empty reference or a component of another kind counts as inactive.
bool ActiveAndEnabled(const CharacterBehaviour::PoiRef& p) {
  auto* b = p ? dynamic_cast<engine::Behaviour*>(p.component().get()) : nullptr;
  return b && b->isActiveAndEnabled();
}

float Sign(float v) { return v < 0.0f ? -1.0f : 1.0f; }

}  // namespace

// ---- registry ----

void CharacterBehaviour::AddPointOfInterest(const engine::Ref<engine::Component>& poi) {
  PoiRef p(poi);
  if (!p) return;
  // Each point is listed once. A second entry would double its weight in the random choice and
  // leave one behind on removal.
  for (const PoiRef& q : _pointsOfInterest)
    if (q == p) return;
  // The brain reads levels when it chooses; it needs no news of each change.
  p->AddValueChanged(this, [] {});
  _pointsOfInterest.push_back(p);
  _pOIsChanged = true;
}

void CharacterBehaviour::RemovePointOfInterest(const engine::Ref<engine::Component>& poi) {
  PoiRef p(poi);
  if (!p) return;
  for (auto it = _pointsOfInterest.begin(); it != _pointsOfInterest.end(); ++it) {
    // The loop returns right after the erase, since the iterator is no longer valid then. Points
    // are listed once, so no further match is expected.
    if (*it == p) {
      p->RemoveValueChanged(this);
      _pointsOfInterest.erase(it);
      _pOIsChanged = true;
      return;
    }
  }
}

void CharacterBehaviour::CleanTargets() {
  // There is no unsubscribing here: an empty reference has no point left to call.
  std::erase_if(_pointsOfInterest, [](const PoiRef& p) { return !p; });
}

bool CharacterBehaviour::IsValidPointOfInterest(const engine::Ref<engine::Component>& poi) const {
  PoiRef p(poi);
  if (!p) return false;
  for (const PoiRef& q : _pointsOfInterest)
    if (q == p) return ActiveAndEnabled(p);
  return false;
}

CharacterBehaviour::PoiRef CharacterBehaviour::GetForcedPointOfInterest() const {
  PoiRef best;
  for (const PoiRef& p : _pointsOfInterest) {
    if (!p) continue;
    // The strict comparison keeps the earlier point when levels are equal, so the order of
    // registration decides a tie.
    if (!best || p->Level() > best->Level()) best = p;
  }
  return best && best->Level() >= kForcedLevel ? best : PoiRef{};
}

// Draws by weight: looking at nothing gets the first slice of 0 to 1, each active point the next
// one in list order. Levels 0.5 and 0.3 against a nothing weight of 0.2 give slices ending at 0.2,
// 0.7 and 1.0, so a draw of 0.6 picks the first point.
CharacterBehaviour::PoiRef CharacterBehaviour::GetPointOfInterest() const {
  float sum = 0.0f;
  for (const PoiRef& p : _pointsOfInterest)
    if (ActiveAndEnabled(p)) sum += p->Level();
  const float r = engine::Random::value();
  // With no active point the sum is 0 and this slice is the whole range, so the draw ends in
  // nothing. The positive weight also keeps the divisor above 0.
  float c = kNothingWeight / (sum + kNothingWeight);
  if (r <= c) return {};
  for (const PoiRef& p : _pointsOfInterest) {
    if (!ActiveAndEnabled(p)) continue;
    c += p->Level() / (sum + kNothingWeight);
    if (r <= c) return p;
  }
  // Rounding can leave the last slice ending just below 1; a draw above it counts as looking at
  // nothing.
  return {};
}

void CharacterBehaviour::SetBoardTarget(bool set) {
  PoiRef board(_isLocal ? _localBoardPOI : _remoteBoardPOI);
  if (!board) return;
  // Without a battle state the board counts as engaged, and then `set` alone decides the level.
  bool engaged = true;
  if (_stateBehaviour) {
    const auto phase = _stateBehaviour->Phase();
    engaged = phase == SharedConstants::MainStatePhase::Defense ||
              (phase == SharedConstants::MainStatePhase::Main && _stateBehaviour->CurrentTurnAttackers() > 0);
  }
  board->SetLevel(set && engaged ? kBoardEngagedLevel : kBoardRestLevel);
}

// ---- target ----

void CharacterBehaviour::SetLookTarget(const PoiRef& target) {
  // Requests made during a pause are dropped, not queued. The pause itself uses the internal
  // version, which passes this gate.
  if (LookAtDeactivated()) return;
  SetLookTargetInternal(target);
}

void CharacterBehaviour::SetLookTargetInternal(const PoiRef& target) {
  // Both references are reduced to empty when their point is gone, so a vanished target compares
  // equal to no target.
  const PoiRef live = target ? target : PoiRef{};
  const PoiRef current = _lookAtTarget ? _lookAtTarget : PoiRef{};
  if (live == current) return;
  _lookAtActive = true;
  // A change of target starts from where the hero looks now, and a first target starts from
  // straight ahead, so the view does not jump.
  const Vector3 start = current ? _currentViewPosition : GetEyeForwardInCharSpace();
  _startViewPosition = _currentHeadLookAtPosition = _currentEyeLookAtPosition = start;
  const LookAtType type = live ? live->Type() : LookAtType::Idle;
  _lookAtTarget = live;
  _currentLookAtCurve = nullptr;
  if (_lookAtParams) {
    std::vector<const LookAtCurveDef*> fits;
    for (const LookAtCurveDef& c : live ? _lookAtParams->StartCurves : _lookAtParams->StopCurves)
      if (c.Type == type) fits.push_back(&c);
    if (!fits.empty())
      _currentLookAtCurve =
          fits[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int32_t>(fits.size())))];
  }
  if (type == LookAtType::Direct && IsRunningIdleGesture()) AbortCurrentGesture();
  _currentBlendTime = 0.0f;
  // Without a fitting curve UpdateLookAt uses a blend time of 0 and full weights, so there is
  // nothing to scale and no blink to draw.
  if (!_currentLookAtCurve) return;
  const Vector3 eye = GetEyePositionInCharSpace();
  const Vector3 a = (_startViewPosition - eye).normalized();
  const Vector3 b = (GetLookAtPosCharInSpace() - eye).normalized();
  // Rounding can push the product of two unit vectors slightly past 1, and acos would then return
  // NaN.
  const float cosine = engine::Mathf::Clamp(Vector3::Dot(a, b), -1.0f, 1.0f);
  // Scales the blend time by the turn: 180 degrees give 1, 90 give 0.5, and smaller turns stay at
  // 0.5 so that they do not snap.
  _distanceFactor = std::max(0.5f, std::acos(cosine) / engine::Mathf::PI);
  if (!IsBlinking() && !IsRunningIdleGesture()) {
    const float r = engine::Random::value();
    if (r < _currentLookAtCurve->BlinkChance && IsBlinkValid() && _blinking) _blinking->PerformBlinking();
  }
}

void CharacterBehaviour::SetLookAtDeactivated(bool on) {
  if (on) {
    ++_lookAtDeactivated;
    // The target has to be stored before the next call, which clears it.
    _storedlookAtTarget = _lookAtTarget;
    SetLookTargetInternal({});
  } else {
    --_lookAtDeactivated;
    SetLookTargetInternal(_storedlookAtTarget);
    _storedlookAtTarget = {};
  }
}

// The pause begins as soon as the coroutine is started and ends by restoring the stored target.
engine::Routine CharacterBehaviour::DeactivateLookAtForSeconds() {
  SetLookAtDeactivated(true);
  co_await engine::Seconds{kLookAtPause};
  SetLookAtDeactivated(false);
}

// ---- geometry ----

Vector3 CharacterBehaviour::ToCharSpace(Vector3 world) const {
  // Look positions are blended in the hero's own space, so they move along when the hero is moved
  // or turned.
  return transform().InverseTransformPoint(world);
}
Vector3 CharacterBehaviour::ToWorld(Vector3 charSpace) const { return transform().TransformPoint(charSpace); }

Vector3 CharacterBehaviour::GetEyePosition() const {
  if (!LEye || !REye) return transform().position();
  return (REye->position() + LEye->position()) * 0.5f;
}

// Returns a point two units ahead of the eyes, not a direction. GetNormalizedLookAtPos uses the
// same distance, so blends run between points equally far from the eyes.
Vector3 CharacterBehaviour::GetEyeForward() const {
  return GetEyePosition() + (transform().rotation() * Vector3::forward()) * 2.0f;
}

Vector3 CharacterBehaviour::GetEyePositionInCharSpace() const { return ToCharSpace(GetEyePosition()); }
Vector3 CharacterBehaviour::GetEyeForwardInCharSpace() const { return ToCharSpace(GetEyeForward()); }
Vector3 CharacterBehaviour::GetLookAtPosCharInSpace() const { return ToCharSpace(GetLookAtPos()); }

Vector3 CharacterBehaviour::GameSpaceToCharSpace(Vector3 gamePos) const {
  if (!_gameCamera || !_characterCamera) return gamePos;
  const Vector3 v = _gameCamera->WorldToViewportPoint(gamePos);
  const engine::Rect r = _characterCamera->rect();
  if (r.width == 0.0f || r.height == 0.0f) return gamePos;
  return _characterCamera->ViewportToWorldPoint(
      Vector3{(v.x - r.x) / r.width, (v.y - r.y) / r.height, _characterCamera->nearClipPlane()});
}

Vector3 CharacterBehaviour::GetRestrictedPos(Vector3 pos) const {
  const Vector3 p = ToCharSpace(pos);
  const Vector3 h = Head ? Head->localPosition() : Vector3::zero();
  const Vector3 d = p - h;
  const float z = std::fabs(d.z);
  // A point level with the head (z = 0) has no finite ratio: it is turned to the limit.
  const float limitX = std::tan(_maxViewAngle.y * engine::Mathf::Deg2Rad);
  const float limitY = std::tan(_maxViewAngle.x * engine::Mathf::Deg2Rad);
  const float rx = z > 0.0f ? std::fabs(d.x) / z : limitX;
  const float ry = z > 0.0f ? std::fabs(d.y) / z : limitY;
  const float x = std::min(limitX, rx);
  const float y = std::min(limitY, ry);
  // The depth keeps its sign, so a point behind the head stays behind it and just its sideways and
  // vertical offsets are limited.
  return ToWorld(Vector3{Sign(d.x) * z * x + h.x, Sign(d.y) * z * y + h.y, d.z + h.z});
}

Vector3 CharacterBehaviour::GetNormalizedLookAtPos(Vector3 pos) const {
  const Vector3 eye = GetEyePosition();
  return eye + (pos - eye).normalized() * 2.0f;
}

Vector3 CharacterBehaviour::GetLookAtPos() const {
  if (!_lookAtTarget) return GetEyeForward();
  Vector3 p = _lookAtTarget.component()->transform().position();
  if (_lookAtTarget->GameSpace()) p = GameSpaceToCharSpace(p);
  // The order matters: the angle limit needs a point in character world space, and the fixed
  // distance is applied to the limited point.
  return GetNormalizedLookAtPos(GetRestrictedPos(p));
}

// ---- per frame ----

void CharacterBehaviour::UpdateLookAt() {
  if (!_lookAtActive) return;
  const float dt = engine::Time::deltaTime;
  const Vector3 look = GetLookAtPosCharInSpace();
  const float T = _currentLookAtCurve ? _currentLookAtCurve->HeadCurveTime : 0.0f;
  // Dividing by the factor shortens small turns: at 0.5 a frame of 0.02 s adds 0.04 s, and a 0.5 s
  // head curve is done in 0.25 s.
  if (_currentBlendTime < T && _distanceFactor > 0.0f) _currentBlendTime += dt / _distanceFactor;
  _currentBlendTime = std::min(_currentBlendTime, T);
  float h = 1.0f;
  float e = 1.0f;
  if (_currentLookAtCurve) {
    h = _currentLookAtCurve->HeadMovement.Evaluate(_currentBlendTime);
    // The eye curve has its own, possibly shorter, time; after it the eyes hold its end value
    // while the head goes on.
    e = _currentLookAtCurve->EyeMovement.Evaluate(
        std::min(_currentBlendTime, _currentLookAtCurve->EyeCurveTime));
  }
  _currentHeadLookAtPosition = _startViewPosition + (look - _startViewPosition) * h;
  _currentEyeLookAtPosition = _startViewPosition + (look - _startViewPosition) * e;
  if (_currentBlendTime >= T) {
    _distanceFactor = 0.0f;
    // A finished blend to no target stops the updates. With a target they go on, so the view
    // follows a point that moves.
    if (!_lookAtTarget) _lookAtActive = false;
  }
  // A second smoothing toward the head position. The clamp keeps a long frame from carrying the
  // view past its goal.
  _currentViewPosition = _currentViewPosition + (_currentHeadLookAtPosition - _currentViewPosition) *
                                                    engine::Mathf::Clamp01(BlendSpeed * dt);
}

void CharacterBehaviour::UpdateAnimatorParams() {
  if (!_initialized || !_ikInit || !_animator) return;
  const Vector3 eye = GetEyePositionInCharSpace();
  const Vector3 n = (_currentViewPosition - eye).normalized();
  const float cx = engine::Mathf::Clamp(n.x, ClampX[0], ClampX[1]);
  const float cy = engine::Mathf::Clamp(n.y, ClampY[0], ClampY[1]);
  // The eyes cover what remains between their target and the clamped head direction, so they come
  // back toward the centre as the head catches up.
  engine::Vector2 E{((_currentEyeLookAtPosition.x - eye.x) - cx) * 8.0f,
                    ((_currentEyeLookAtPosition.y - eye.y) - cy) * 8.0f};
  engine::Vector2 L{n.x * 2.5f, n.y};
  // Both offsets are held within the unit circle, keeping their direction: a sideways 0.5 becomes
  // 1.25 and is cut back to 1.
  if (L.magnitude() > 1.0f) L = L.normalized();
  if (E.magnitude() > 1.0f) E = E.normalized();
  _animator->SetFloat("LookX", -L.x);
  _animator->SetFloat("LookY", L.y);
  const float dt = engine::Time::deltaTime;
  // Fades the eye offset out over one second while a gesture or event runs, and back in
  // afterwards, so the animation has the eyes without a jump.
  _eyeLookAmount =
      engine::Mathf::Clamp01(_eyeLookAmount + (IsRunningIdleGesture() || IsRunningEvent() ? -dt : dt));
  _animator->SetFloat("EyeX", -E.x * _eyeLookAmount);
  _animator->SetFloat("EyeY", E.y * _eyeLookAmount);
}

}  // namespace Corvane
