#pragma once

#include <boost/describe/class.hpp>

#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

#include "common/UIPreferences.h"
#include "engine/Behaviour.h"
#include "engine/TypeCode.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Sprite.h"
#include "engine/routine/RoutineHandle.h"
#include "engine/ui/Button.h"

namespace engine {
class Button;
class MeshRenderer;
class ParticleSystem;
class Sprite;
}  // namespace engine

namespace Corvane {

class ClientStateBehaviour;
class PhaseButton;
class UIPreferences;

// The countdown of the side that is to act. The server decides every
// duration; the bar counts down once a frame. Once the time left falls to
// the urgency threshold (plus the preferences' TimerBuffer) the side's ring
// shows and empties ("_Cutoff" = 1 - left / threshold), the side's urgency
// reaction fires, the pass button turns to its hurry-up look, and during the
// last UrgentPulseStartCountdown seconds a pulse plays once a second.
//
// When the local side's time runs out the button slides off screen and is
// pressed (OnLocalTimeOut when set, else the button's OnPassPress). A choice
// the server asked of the local player may run past the turn: the difference
// is granted once per turn as extra time, and a choice still open when that
// is spent is reported (OnUserTimeout when set, else the hub sends
// UserTimeoutRequest). The opponent's countdown never presses or reports.
//
// Main thread; the countdown is a routine of this component.
class TurnProgressBar : public engine::Behaviour {
 public:
  static constexpr std::string_view TimerTag = "timer";
  static constexpr std::string_view CutoffProperty = "_Cutoff";

  // ---- scene data ----
  engine::Ref<engine::MeshRenderer> _friendlyTimerMesh;
  engine::Ref<engine::MeshRenderer> _opponentTimerMesh;
  engine::Ref<engine::Sprite> GreyPassSprite;
  engine::Ref<engine::Sprite> GreyPassPressedSprite;
  engine::Ref<engine::Sprite> BlackPassSprite;
  engine::Ref<engine::Sprite> BlackPassPressedSprite;
  engine::Ref<engine::Button> PassTurnButton;
  engine::Ref<engine::ParticleSystem> UrgentPulseEffect;
  int32_t UrgentPulseStartCountdown = 3;
  engine::Ref<UIPreferences> _preferences;
  // Seconds of buffer the hub gives (none: the preferences' TimerBuffer).
  std::optional<float> TimerBufferOverride;
  engine::Ref<Corvane::PhaseButton> PhaseButton;

  // Seams for the hub's view: who presses on a local time-out and who reports
  // an open choice at the end of the extra time (empty: the built-in ones).
  std::function<void()> OnLocalTimeOut;
  std::function<void()> OnUserTimeout;
  // Fires the urgency reaction of the side (empty: the live reaction player).
  std::function<void(bool friendly)> OnUrgentSound;

  // ---- run time ----
  bool AlreadyTriggeredUrgency = false;
  bool AlreadyTriggeredUrgencyOpponent = false;

  void Activate(ClientStateBehaviour* state, float turnTimerLength, float urgentTime, bool isLocal);
  void Halt();
  void StartUserChoice(float timeoutLength);
  void EndUserChoice();
  void AddTimeDynamically(float timeToAdd);
  void PlayPlayerUrgentSound(bool friendly);
  void Reset();

  bool Running() const { return _timerCoroutine.running(); }
  bool Local() const { return _isLocal; }
  float TurnTimeLeft() const { return _turnTimeLeft; }
  float CalculatedUrgentTime() const { return _calculatedUrgentTime; }
  float TimeToAddToEnd() const { return _timeToAddToEnd; }
  bool UserChoiceOpen() const { return _userChoice; }
  bool TimerExtended() const { return _timerExtended; }
  int32_t UrgentPulsesLeft() const { return _urgentPulseCountdown; }
  // The ring's "_Cutoff" of the side (1 when absent: empty).
  float RingCutoff(bool friendly) const;
  float Buffer() const;

 protected:
  void Awake() override;

 private:
  engine::Routine StartTimer(float turnTimerLength, float urgentTime, bool isLocal);
  void FetchPreferences();
  // Reset without stopping the countdown (the countdown's own ending).
  void ResetState();
  void ShowRing(bool friendly, bool shown);
  void SetCutoff(bool friendly, float value);

  ClientStateBehaviour* _state = nullptr;
  engine::RoutineHandle _timerCoroutine;
  float _turnTimeLeft = 0.0f;
  float _timeToAddToEnd = 0.0f;
  bool _userChoice = false;
  bool _timerExtended = false;
  bool _isLocal = false;
  float _calculatedUrgentTime = 0.0f;
  int32_t _urgentPulseCountdown = 0;

  BOOST_DESCRIBE_CLASS(TurnProgressBar, (engine::Behaviour),
                       (_friendlyTimerMesh, _opponentTimerMesh, GreyPassSprite, GreyPassPressedSprite,
                        BlackPassSprite, BlackPassPressedSprite, PassTurnButton, UrgentPulseEffect,
                        UrgentPulseStartCountdown, _preferences, PhaseButton),
                       (), ())
};

}  // namespace Corvane

ENGINE_TYPE_EXTERN(Corvane::TurnProgressBar);
