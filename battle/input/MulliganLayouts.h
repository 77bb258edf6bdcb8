#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "battle/input/MulliganCardLayoutTweaker.h"

namespace Corvane {

using MulliganSlots = std::vector<MulliganPoint>;

// Slot tables of the card-click row, one per card count 1..10 and
// orientation, built on first request and reused unchanged. A count outside
// 0..10 has no table.
class CardClickMulliganRowSize {
 public:
  explicit CardClickMulliganRowSize(const MulliganCardLayoutTweaker& config) : _config(config) {}
  // tallScreen: the usable rectangle is at least twice as tall as wide
  // (narrows the portrait three-card row); read when a table is built.
  const MulliganSlots* PawnPositions(int32_t rowSize, bool portrait, bool tallScreen = false);

 private:
  MulliganSlots Build(int32_t rowSize, bool portrait, bool tallScreen) const;
  const MulliganCardLayoutTweaker& _config;
  std::array<std::optional<MulliganSlots>, 11> _landscape, _portrait;
};

// Slot positions of the container choice: containers of 3 (nine cards) or
// of 4 (twelve cards) in three rows; slot 0 is the right-most place of the
// highest row. Any other container size has none.
std::optional<MulliganSlots> ContainerClickSlots(const MulliganCardLayoutTweaker& config,
                                                 int32_t cardsPerContainer);

// A row of mulligan cards: which card sits in which slot. Placement outside
// the model (no table for the count, a slot past the table, a container that
// does not exist) places nothing and logs one warning.
class MulliganCardLayout {
 public:
  struct Placed {
    int32_t CardLivingID;
    MulliganPoint Slot;
  };
  // Card-click row: slot fieldIndex of a row of total cards.
  bool AddCardToCardClick(CardClickMulliganRowSize& rows, int32_t cardLivingId, int32_t fieldIndex,
                          int32_t total, bool portrait, bool tallScreen = false);
  // Container row: card fieldIndex of container handCount, perContainer
  // cards in each of containerCount containers.
  bool AddCardToContainer(const MulliganCardLayoutTweaker& config, int32_t cardLivingId, int32_t fieldIndex,
                          int32_t handCount, int32_t perContainer, int32_t containerCount);
  void CleanupAfterMulligan() {
    _cards.clear();
    _slots.clear();
    _slotOf.clear();
  }
  // The cards by slot index with the slot each is sprung to.
  std::vector<Placed> Cards() const;

 private:
  std::vector<int32_t> _cards;
  MulliganSlots _slots;
  std::vector<int32_t> _slotOf;  // container row: the slot of each card
};

}  // namespace Corvane
