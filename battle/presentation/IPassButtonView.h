#pragma once

#include <cstdint>

namespace Corvane {

// What the pass button offers next; Keep leaves the label as it is.
enum class PassButtonLabel : int32_t { Keep, Pass, Attack, EndDefense, EndGame };

// The pass button and its turn timer, as the battle hub drives them. The
// timer's state is the view's: the hub and tests read it through the
// queries, and the hub ticks it once a frame.
//
// Callers: the battle hub (its Update, its turn and phase changes, its
// concession) and the turn and timer message handlers. Main thread only.
class IPassButtonView {
 public:
  virtual ~IPassButtonView() = default;

  // The button shows the label for the local player's next step.
  virtual void SetPassButtonLabel(PassButtonLabel label) = 0;
  // The button greys out and takes no presses (the battle is ending).
  virtual void BlockPassButton() = 0;

  // A countdown of turnTimerLength seconds starts for the local side
  // (localSide) or the opponent's; it turns urgent once no more than
  // urgentTime + timerBuffer seconds are left.
  virtual void ActivateTurnTimer(bool localSide, float turnTimerLength, float urgentTime,
                                 float timerBuffer) = 0;
  // The running countdown gets timeToAdd more seconds; an urgent one keeps
  // its share of urgent time.
  virtual void AddTurnTime(float timeToAdd) = 0;
  // The countdown stops and disappears.
  virtual void ResetTurnTimer() = 0;
  // One frame of the countdown. True when the local side's time ran out in
  // this frame: the button has moved off screen and the timer was reset; the
  // hub then passes for the local player. A view whose button presses itself
  // on the time-out reports false.
  [[nodiscard]] virtual bool TickTurnTimer(float deltaTime) = 0;

  virtual bool TurnTimerRunning() const = 0;
  virtual bool TurnTimerUrgent() const = 0;
  // Seconds left on the countdown.
  virtual float TurnTimeLeft() const = 0;
  // Seconds of the countdown that count as urgent.
  virtual float UrgentTime() const = 0;
};

}  // namespace Corvane
