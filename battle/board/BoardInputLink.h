#pragma once

#include <cstdint>
#include <optional>

namespace Corvane {

// What the board asks of the battle input that reads the local player's
// touches: the board's tap handler, the pawns' attack slides and the
// mulligan's rows and timer. The battle input sets itself on the local
// side's view (Player::InputLink) and takes itself off when it goes; the
// board reaches it only there. Main thread only.
class IBoardInputLink {
 public:
  // A slot of a mulligan row in the row's own plane (x right, y up).
  struct MulliganSlot {
    float x = 0.0f, y = 0.0f;
  };

  virtual ~IBoardInputLink() = default;
  // The board's tap handler takes (true) or ignores (false) taps and keys.
  virtual void SetBoardInput(bool enabled) = 0;
  // The local pawns' attack slides no longer start.
  virtual void DisableAttackSliders() = 0;
  // The card takes its slot of the local mulligan row: the container row
  // (card `index` of container `handCount`, `total` per container) when
  // handCount is given, else the click-card row (`index` of `total`). The
  // slot it took; none, with the row's warning, when the row has no such
  // slot.
  virtual std::optional<MulliganSlot> AddCardToMulligan(int32_t cardId, int32_t index, int32_t total,
                                                        std::optional<int32_t> handCount) = 0;
  // The mulligan's countdown stops.
  virtual void StopMulliganTimer() = 0;
  // Both mulligan rows let go of their cards.
  virtual void CleanUpMulliganRows() = 0;
};

}  // namespace Corvane
