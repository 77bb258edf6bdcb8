/*
 * Normalises a buff's timer arguments when it is built, counts the timer down at turn boundaries
 * and renders timer and source as text.
 */
#include "battle/protocol/Buff.h"

namespace Corvane {

Buff::Buff(int32_t timer, SharedConstants::PlayerType tickType, SharedConstants::TurnBoundary tickTiming,
           bool isPermanent, bool isUnique, int32_t source, bool removeWithSourceDeath)
    : Timer(timer == 0 ? -1 : timer),
      TimerTickType(tickType == SharedConstants::PlayerType::None ? static_cast<SharedConstants::PlayerType>(3)
                                                                  : tickType),
      TimerTickTiming(tickTiming),
      IsPermanent(isPermanent),
      IsUnique(isUnique),
      Source(source),
      RemoveWithSourceDeath(removeWithSourceDeath) {}

void Buff::Tick(SharedConstants::PlayerType tickType, SharedConstants::TurnBoundary turnBoundary) {
  // Both operands are flag sets, so a buff ticking on 3 matches either side's turn.
  const bool sharesFlag = (static_cast<int32_t>(tickType) & static_cast<int32_t>(TimerTickType)) != 0;
  // The positive test stops an expired timer at 0 and leaves -1 alone: 2 goes to 1, then 0, then
  // stays.
  if (sharesFlag && turnBoundary == TimerTickTiming && Timer > 0) --Timer;
}

std::string Buff::TimerText() const {
  // An expired timer still prints, as " (Timer: 0)".
  return Timer >= 0 ? " (Timer: " + std::to_string(Timer) + ")" : std::string();
}

std::string Buff::SourceText() const {
  if (Source < 0) return {};
  return " [Source: " + std::to_string(Source) + (RemoveWithSourceDeath ? ", will be removed on source death" : "") +
         "]";
}

}  // namespace Corvane
