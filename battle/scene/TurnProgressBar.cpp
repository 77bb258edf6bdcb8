/*
 * Runs one side's turn countdown as a routine that Activate starts and that takes each frame's
 * time off _turnTimeLeft. Inside the urgency window it drives the ring, the one-time reaction and
 * the pulses; at zero a local countdown presses the pass button and waits out any extra time. The
 * choice and added-time methods do not touch the routine: they change fields it reads on its next
 * step. Reset ends a countdown from outside, while one that runs out clears its own state.
 */
#include "battle/scene/TurnProgressBar.h"

#include "battle/link/ClientStateBehaviour.h"
#include "battle/protocol/messages/UserTimeoutRequest.h"
#include "battle/scene/PhaseButton.h"
#include "battle/scene/ReactionPlayer.h"
#include "battle/state/ClientPlayer.h"
#include "common/AppUIPreferences.h"
#include "common/UIPreferences.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/TypeRegistration.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Sprite.h"
#include "engine/routine/Waits.h"
#include "engine/ui/Button.h"

ENGINE_TYPE(Corvane::TurnProgressBar, engine::Behaviour);

namespace Corvane {

void TurnProgressBar::Awake() {
  if (UrgentPulseEffect) {
    UrgentPulseEffect->Stop();
    UrgentPulseEffect->gameObject().SetActive(true);
  }
}

void TurnProgressBar::FetchPreferences() {
  if (!_preferences) _preferences = AppUIPreferences();
}

// An override wins even when it is 0. Without one the result is 0 until the preferences are set,
// so Activate and AddTimeDynamically fetch them first.
float TurnProgressBar::Buffer() const {
  if (TimerBufferOverride) return *TimerBufferOverride;
  return _preferences ? _preferences->TimerBuffer : 0.0f;
}

void TurnProgressBar::Activate(ClientStateBehaviour* state, float turnTimerLength, float urgentTime,
                               bool isLocal) {
  FetchPreferences();
  Halt();
  // The routine takes its first step inside StartCoroutine, so the fields it reads have to be set
  // before that call.
  _state = state;
  _urgentPulseCountdown = UrgentPulseStartCountdown;
  _isLocal = isLocal;
  _timerCoroutine = StartCoroutine(StartTimer(turnTimerLength, urgentTime, isLocal));
}

void TurnProgressBar::Halt() {
  if (_timerCoroutine.running()) StopCoroutine(_timerCoroutine);
  _timerCoroutine = {};
}

void TurnProgressBar::StartUserChoice(float timeoutLength) {
  // A choice is refused while another is open, once extra time was granted, and when no turn time
  // is left, which includes the wait for extra time after the press.
  if (_userChoice || _turnTimeLeft <= 0.0f || _timerExtended) return;
  _userChoice = true;
  if (timeoutLength > _turnTimeLeft) {
    _timeToAddToEnd = timeoutLength - _turnTimeLeft;
    _timerExtended = true;
  } else {
    _timeToAddToEnd = 0.0f;
  }
}

void TurnProgressBar::EndUserChoice() {
  _timeToAddToEnd = 0.0f;
  _userChoice = false;
}

void TurnProgressBar::AddTimeDynamically(float timeToAdd) {
  FetchPreferences();
  // Rescaling divides by the time left and the threshold: without both the
  // ring has no fill to keep, so only the time grows.
  if (_turnTimeLeft <= _calculatedUrgentTime + Buffer() && _turnTimeLeft > 0.0f &&
      _calculatedUrgentTime > 0.0f)
    _calculatedUrgentTime = _calculatedUrgentTime + timeToAdd / (_turnTimeLeft / _calculatedUrgentTime);
  // Added only after the threshold was scaled, which needs the old time left: with 2 of 4 seconds
  // left, adding 2 gives 4 + 2 / (2 / 4) = 8, and 4 of 8 is the same fill.
  _turnTimeLeft += timeToAdd;
}

void TurnProgressBar::PlayPlayerUrgentSound(bool friendly) {
  if (OnUrgentSound) {
    OnUrgentSound(friendly);
    return;
  }
  if (auto& player = ReactionPlayer::Current())
    player->TriggerEvent(friendly ? ReactionPlayer::Events::Urgency
                                  : ReactionPlayer::Events::OpponentUrgency);
}

void TurnProgressBar::Reset() {
  ResetState();
  Halt();
}

void TurnProgressBar::ResetState() {
  _userChoice = false;
  _timerExtended = false;
  for (bool side : {true, false}) {
    ShowRing(side, false);
    SetCutoff(side, 1.0f);
  }
  AlreadyTriggeredUrgency = false;
  AlreadyTriggeredUrgencyOpponent = false;
}

void TurnProgressBar::ShowRing(bool friendly, bool shown) {
  const auto& ring = friendly ? _friendlyTimerMesh : _opponentTimerMesh;
  if (ring) ring->gameObject().SetActive(shown);
}

void TurnProgressBar::SetCutoff(bool friendly, float value) {
  const auto& ring = friendly ? _friendlyTimerMesh : _opponentTimerMesh;
  if (!ring) return;
  if (auto material = ring->material()) material->SetFloat(CutoffProperty, value);
}

float TurnProgressBar::RingCutoff(bool friendly) const {
  const auto& ring = friendly ? _friendlyTimerMesh : _opponentTimerMesh;
  if (!ring) return 1.0f;
  auto material = ring->sharedMaterial();
  return material ? material->GetFloat(CutoffProperty) : 1.0f;
}

engine::Routine TurnProgressBar::StartTimer(float turnTimerLength, float urgentTime, bool isLocal) {
  _turnTimeLeft = turnTimerLength;
  _calculatedUrgentTime = urgentTime;
  while (_turnTimeLeft > 0.0f) {
    _turnTimeLeft -= engine::Time::deltaTime;
    if (_turnTimeLeft <= _calculatedUrgentTime + Buffer()) {
      if (isLocal && !AlreadyTriggeredUrgency) {
        ShowRing(true, true);
        AlreadyTriggeredUrgency = true;
        PlayPlayerUrgentSound(true);
        if (PhaseButton) PhaseButton->UpdatePassButton(std::nullopt);
      } else if (!isLocal && !AlreadyTriggeredUrgencyOpponent) {
        ShowRing(false, true);
        AlreadyTriggeredUrgencyOpponent = true;
        PlayPlayerUrgentSound(false);
      }
      // A zero threshold has no share to show: the ring is full-empty.
      SetCutoff(isLocal, _calculatedUrgentTime > 0.0f ? 1.0f - _turnTimeLeft / _calculatedUrgentTime : 1.0f);
      // From a start of 3, pulses fire below 3, 2 and 1 seconds. At most one fires per frame, so
      // with a threshold under the start count the late pulses follow on successive frames.
      if (_urgentPulseCountdown > 0 && _turnTimeLeft < static_cast<float>(_urgentPulseCountdown)) {
        --_urgentPulseCountdown;
        if (UrgentPulseEffect) UrgentPulseEffect->Play(true);
      }
    }
    // The step that reaches zero also waits here, so the time-out runs one frame later, and time
    // added in between keeps the countdown going.
    co_await engine::NextFrame{};
  }
  _turnTimeLeft = 0.0f;
  // The routine ends right after: it resets without stopping itself.
  if (!isLocal) {
    ResetState();
    co_return;
  }
  if (PhaseButton) PhaseButton->ForceTogglePassButton(false);
  if (OnLocalTimeOut)
    OnLocalTimeOut();
  else if (PhaseButton)
    PhaseButton->OnPassPress();
  // EndUserChoice zeroes this field, so closing the choice ends the wait at the next check and
  // skips the report. An open choice that needed no extra time is reported without a wait.
  while (_timeToAddToEnd > 0.0f) {
    _timeToAddToEnd -= engine::Time::deltaTime;
    co_await engine::NextFrame{};
  }
  if (_userChoice) {
    if (OnUserTimeout) {
      OnUserTimeout();
    } else if (_state) {
      UserTimeoutRequest request;
      _state->SendMessage(request);
    }
  }
  ResetState();
}

}  // namespace Corvane

ENGINE_TYPE_INSTANTIATE(Corvane::TurnProgressBar);
