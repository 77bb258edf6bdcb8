// The acting half of the character brain: character events, idle gestures
// and signature moves.

#include <limits>
#include <string>

#include "battle/scene/character/CharacterAnimationParams.h"
#include "battle/scene/character/CharacterAuraVFXHandler.h"
#include "battle/scene/character/CharacterBehaviour.h"
#include "common/Log.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/animation/Animator.h"
#include "engine/math/Random.h"
#include "engine/routine/Waits.h"

namespace Corvane {
namespace {

// The smallest positive float: a transition progress above it means a
// transition runs.
constexpr float kSmallestProgress = std::numeric_limits<float>::denorm_min();

// How far the layer's running transition has come; 0 when none runs.
float TransitionProgress(const engine::Ref<engine::Animator>& animator, int32_t layerIndex) {
  // A missing animator or a layer index outside the controller reads as 0, just like a layer at
  // rest, so no layer is queried that does not exist.
  if (!animator || layerIndex < 0 || layerIndex >= animator->layerCount() ||
      !animator->IsInTransition(layerIndex))
    return 0.0f;
  return animator->GetAnimatorTransitionInfo(layerIndex).normalizedTime;
}

}  // namespace

// Signature events and signature gestures share this one clock, so taking either blocks both until
// more than _signatureTime seconds have passed.
bool CharacterBehaviour::IsSignatureAvailable() const {
  return engine::Time::time - _lastSignatureTime > _signatureTime;
}

void CharacterBehaviour::ResetSignatureAnimCounter() { _lastSignatureTime = engine::Time::time; }

bool CharacterBehaviour::TriggerCharacterEvent(const EventRef& eventId) {
  if (!eventId) {
    Tolvar::Log::Error("CharacterBehaviour", name() + " was asked for a missing character event");
    return false;
  }
  EventRef id = eventId;
  // The replacement comes first, so the signature lookup below is made for the replaced event and
  // not for the one asked for.
  if (_animationParams)
    if (EventRef replacement = _animationParams->GetEventReplacement(id)) id = replacement;
  int32_t index = -1;
  EventRef signature;
  // The checks run from left to right: the random draw is made last, once the period is over and
  // the profile has a signature for this event.
  if (_animationParams && IsSignatureAvailable() &&
      _animationParams->IsSignatureEvent(id, index, signature) &&
      engine::Random::value() < _signatureRndChance) {
    _lastSignatureTime = engine::Time::time;
    return TriggerCharacterEvent(signature, index, true);
  }
  // The -1 leaves the choice of variant to the overload, while a signature arrives there with its
  // own index.
  return TriggerCharacterEvent(id, -1, false);
}

// Returns true once the event's routine is started. Each refusal logs an error and returns false;
// the caller hears of the end through OnEventFinished.
bool CharacterBehaviour::TriggerCharacterEvent(const EventRef& eventId, int32_t stateIndex,
                                               bool deactivateLookAt) {
  if (!_animationParams) {
    Tolvar::Log::Error("CharacterBehaviour",
                       name() + " has no animation profile and cannot play " +
                           (eventId ? eventId->name() : std::string("a missing event")));
    return false;
  }
  if (!eventId) {
    Tolvar::Log::Error("CharacterBehaviour", name() + " was asked for a missing character event");
    return false;
  }
  // Gesture and event must not overlap, so a running gesture is aborted before the event sets its
  // triggers.
  if (IsRunningIdleGesture()) AbortCurrentGesture();
  const bool isBody = _animationParams->IsSupportedBodyAnimation(eventId);
  const int32_t line = _animationParams->GetTalkLineIndex(eventId);
  if (deactivateLookAt) StartCoroutine(DeactivateLookAtForSeconds());
  if (line == -1 && !isBody) {
    // Content lacks the animation: the hero keeps its pose and the caller goes on.
    Tolvar::Log::Error("CharacterBehaviour", name() + " has no animation for " + eventId->name());
    // The callback fires although nothing played, so whoever waits for the event's end is
    // released. The two earlier exits return without it.
    if (OnEventFinished) OnEventFinished(eventId);
    return false;
  }
  // Stopping the routine skips its tail, so the cut event reports no end. EventIndex is cleared
  // here because the tail that would clear it no longer runs.
  if (_eventStateCR) {
    StopCoroutine(_eventStateCR);
    _eventStateCR = {};
    if (_animator) _animator->SetInteger("EventIndex", 0);
  }
  _timeSinceActive = 0.0f;
  // A count of -1 means no variant record and keeps -1, a count of 0 gives 0, and a count of 3
  // draws one of 0, 1 or 2, as Range leaves out its upper end.
  if (stateIndex == -1) {
    const int32_t count = _animationParams->GetEventStateCount(eventId);
    stateIndex = count == -1 ? -1 : (count <= 0 ? 0 : engine::Random::Range(0, count));
  }
  _eventStateCR = Held(StartCoroutine(PerformCharacterEvent(eventId, isBody, line, stateIndex)));
  return true;
}

// The event is taken by value because the routine lives on across frames, when a reference to the
// caller's variable could already dangle.
engine::Routine CharacterBehaviour::PerformCharacterEvent(EventRef eventId, bool isBodyAnim,
                                                          int32_t talkLineIndex, int32_t index) {
  const std::string name = eventId ? eventId->name() : std::string();
  if (_animator) {
    // A spoken event is started through "Talk" and its line index further down, so its own name is
    // fired just for events without a line.
    if (talkLineIndex == -1) _animator->SetTrigger(name);
  }
  for (const auto& extra : _extraAnimators) {
    if (!extra) continue;
    // The extra animators may have other controllers, so each gets the trigger only if it declares
    // a parameter of that name.
    for (const auto& p : extra->parameters())
      if (p.name == name) extra->SetTrigger(name);
  }
  if (_animator) {
    if (talkLineIndex != -1) {
      _animator->SetInteger("Talk_LineIndex", talkLineIndex);
      _animator->SetTrigger("Talk");
    }
    if (isBodyAnim) _animator->SetTrigger("BodyEvent");
    _animator->SetInteger("EventIndex", index);
    if (auto aura = gameObject().GetComponent<CharacterAuraVFXHandler>())
      if (aura->Find(name)) _animator->SetTrigger(CharacterAuraVFXHandler::EV_AURA_GLOBAL_TOGGLE);
  }
  // An event with both a body animation and a line is timed by the body layer; the face layer sets
  // the length when there is no body animation.
  co_await WaitForOneOffAnimation(isBodyAnim ? _bodyLayer : _faceEVLayer);
  if (_animator) {
    _animator->SetInteger("EventIndex", 0);
    _animator->SetInteger("Talk_LineIndex", 0);
  }
  // The handle is cleared before the callback so that a callback may start the next event at once:
  // that call finds nothing to stop, and its new handle is not overwritten here.
  _eventStateCR = {};
  if (OnEventFinished) OnEventFinished(eventId);
  _timeSinceEvent = 0.0f;
}

// Follows the layer through five stages: a transition already under way ends, the blend in starts
// and ends, then the blend out starts and ends. The animation itself plays between the two blends,
// so its length need not be known.
engine::Routine CharacterBehaviour::WaitForOneOffAnimation(int32_t layerIndex) {
  while (TransitionProgress(_animator, layerIndex) >= kSmallestProgress) co_await engine::NextFrame{};
  while (TransitionProgress(_animator, layerIndex) <= kSmallestProgress) co_await engine::NextFrame{};
  while (TransitionProgress(_animator, layerIndex) >= kSmallestProgress) co_await engine::NextFrame{};
  while (TransitionProgress(_animator, layerIndex) <= kSmallestProgress) co_await engine::NextFrame{};
  while (TransitionProgress(_animator, layerIndex) >= kSmallestProgress) co_await engine::NextFrame{};
}

bool CharacterBehaviour::IsStateRunning(int32_t layer, int32_t stateId) const {
  if (!_animator || layer < 0 || layer >= _animator->layerCount()) return false;
  return _animator->GetCurrentAnimatorStateInfo(layer).shortNameHash == stateId;
}

void CharacterBehaviour::SetRandomIdleGesture() {
  if (IsChangingMood() || IsRunningEvent() || IsRunningIdleGesture()) return;
  int32_t index = -1;
  if (_animationParams && _animationParams->GetSignatureGesture(_currentMood) != -1 &&
      IsSignatureAvailable() && engine::Random::value() < _signatureRndChance) {
    _lastSignatureTime = engine::Time::time;
    // As with a signature event, the look-at pauses so that the head does not turn away during the
    // move.
    StartCoroutine(DeactivateLookAtForSeconds());
    index = _animationParams->GetSignatureGesture(_currentMood);
  } else {
    if (!UpdateAvailableGestureIndices()) return;
    // The early return above guarantees a non-empty list, and Range excludes its upper end, so the
    // drawn position is valid.
    index = _availableIndices[static_cast<std::size_t>(
        engine::Random::Range(0, static_cast<int32_t>(_availableIndices.size())))];
  }
  _idleGestureProcess = Held(StartCoroutine(SetIdleGesture(index)));
}

// Gesture 0 stays a candidate even right after it played, otherwise a mood with one gesture would
// run dry. With 4 gestures and 2 played last, the list is 0, 1, 3.
bool CharacterBehaviour::UpdateAvailableGestureIndices() {
  _availableIndices.clear();
  const int32_t n = _animationParams ? _animationParams->GetNumGestures(_currentMood) : 0;
  if (n >= 1) {
    _availableIndices.push_back(0);
    for (int32_t i = 1; i < n; ++i)
      if (i != _lastGestureIndex) _availableIndices.push_back(i);
  }
  return !_availableIndices.empty();
}

engine::Routine CharacterBehaviour::SetIdleGesture(int32_t index) {
  // Scheduling is stopped first and a blink already under way is then waited out, so no new blink
  // can start before the gesture does.
  DeactivateBlinking();
  while (IsBlinking()) co_await engine::NextFrame{};
  if (_animator) {
    _animator->SetInteger("FaceGestureIndex", index);
    _animator->SetTrigger("IdleFaceGesture");
  }
  // Remembered at the start of the gesture, so an aborted one also counts as the last and is left
  // out next time, unless it is 0.
  _lastGestureIndex = index;
  co_await WaitForOneOffAnimation(_faceLayer);
  _idleGestureProcess = {};
  ActivateBlinking();
}

void CharacterBehaviour::AbortCurrentGesture() {
  if (!_idleGestureProcess) return;
  // Stopping the routine alone would leave the animator in the gesture; the trigger tells it to
  // leave that state.
  if (_animator) _animator->SetTrigger("AbortGesture");
  StopCoroutine(_idleGestureProcess);
  _idleGestureProcess = {};
}

}  // namespace Corvane
