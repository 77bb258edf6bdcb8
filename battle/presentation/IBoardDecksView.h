#pragma once

#include <cstdint>
#include <string_view>

namespace Corvane {

// The battle board's page of decks and mulligan, one of the pages of
// IBattleBoardView (see there for the callers and the threading rule).
class IBoardDecksView {
 public:
  virtual ~IBoardDecksView() = default;

  // The deck tooltip of the local (localDeck) or the remote deck shows the
  // hero's counter (the mentor hero's mentors, the nightmare hero's
  // nightmares) with the count.
  virtual void ShowDeckInspectCount(bool localDeck, int32_t count, std::string_view heroId) = 0;
  // The nightmares the player has made so far, as the board counts them.
  virtual int32_t NightmareCountCreatedBy(int32_t playerId) const = 0;
  // The mulligan's countdown stops and disappears.
  virtual void StopMulliganTimer() = 0;
  // The mulligan's card row lets go of its cards.
  virtual void CleanUpMulliganSelection() = 0;
  // The mulligan is over (a rejoin outside one): the board leaves its
  // mulligan layout.
  virtual void MulliganFinished() = 0;
};

}  // namespace Corvane
