/*
 * Turns a card count into slot coordinates and records which card holds which slot. The card-click
 * path takes a table cached per orientation and count, while the container path computes a fresh
 * table on each call. Both add methods then store that table in the layout, and Cards() joins the
 * cards to it. Container cards carry an explicit slot in _slotOf, whereas card-click cards use
 * their own index, so CleanupAfterMulligan has to run between the two kinds or old slot numbers
 * would be applied to the new row.
 */
#include "battle/input/MulliganLayouts.h"

#include <algorithm>
#include <string>
#include <utility>

#include "common/Log.h"

namespace Corvane {

namespace {

void Row(MulliganSlots& out, std::initializer_list<float> xs, float h) {
  for (float x : xs) out.push_back({x, h});
}

void Warn(const std::string& why) { Tolvar::Log::Warn("Mulligan", why); }

}  // namespace

// Each row is centred on x = 0, so rows of unequal length still line up around the middle. With sx
// = 2, four cards sit at -3, -1, 1 and 3. A count of 0 matches no case and yields an empty table,
// which is still a table and not a null result.
MulliganSlots CardClickMulliganRowSize::Build(int32_t n, bool portrait, bool tall) const {
  const float sx = _config.MulliganSpacing.x, sy = _config.MulliganSpacing.y, F = _config.FieldYOffset;
  const float F4 = _config.FieldYOffsetFor4Cards, F6 = _config.FieldYOffsetFor6Cards,
              F7 = _config.FieldYOffsetFor7Cards, F10 = _config.FieldYOffsetFor10Cards;
  const float w3 = portrait && tall ? 0.85f * sx : sx;
  MulliganSlots s;
  auto one = [&](float h) { Row(s, {0.0f}, h); };
  auto two = [&](float h) { Row(s, {-0.5f * sx, 0.5f * sx}, h); };
  auto three = [&](float h) { Row(s, {-w3, 0.0f, w3}, h); };
  auto four = [&](float h) { Row(s, {-1.5f * sx, -0.5f * sx, 0.5f * sx, 1.5f * sx}, h); };
  auto five = [&](float h) { Row(s, {-2 * sx, -sx, 0.0f, sx, 2 * sx}, h); };
  if (!portrait) {
    switch (n) {
      case 1:
        one(F);
        break;
      case 2:
        two(F);
        break;
      case 3:
        three(F);
        break;
      case 4:
        four(F);
        break;
      case 5:
        five(F);
        break;
      case 6:
        // The order of the calls fixes the slot numbers: here slots 0 to 2 are the first row and 3
        // to 5 the row sy below it.
        three(F + F6), three(F + F6 - sy);
        break;
      case 7:
        four(F + F7), three(F + F7 - sy);
        break;
      case 8:
        four(F + F7), four(F + F7 - sy);
        break;
      case 9:
        five(F + F7), four(F + F7 - sy);
        break;
      case 10:
        five(F + F10), five(F + F10 - sy);
        break;
      default:
        break;
    }
  } else {
    switch (n) {
      case 1:
        one(F);
        break;
      case 2:
        two(F);
        break;
      case 3:
        three(F);
        break;
      case 4:
        two(F + F4), two(F + F4 - sy);
        break;
      case 5:
        three(F + F4), two(F + F4 - sy);
        break;
      case 6:
        three(F + F6), three(F + F6 - sy);
        break;
      // The seventh card sits a step above plus -2 units, not in a third row.
      case 7:
        three(F + F7), three(F + F7 - sy), one(F + F7 + sy - 2);
        break;
      case 8:
        three(F + F7), three(F + F7 - sy), two(F + F7 - 2 * sy);
        break;
      case 9:
        three(F + F7), three(F + F7 - sy), three(F + F7 - 2 * sy);
        break;
      case 10:
        three(F + F10), three(F + F10 - sy), three(F + F10 - 2 * sy), one(F + F10 - 3 * sy);
        break;
      default:
        break;
    }
  }
  return s;
}

// The pointer refers into this object's cache. An entry is not replaced once built, so the pointer
// stays valid as long as the object does, but later changes to the config do not reach a table
// already built.
const MulliganSlots* CardClickMulliganRowSize::PawnPositions(int32_t rowSize, bool portrait,
                                                             bool tallScreen) {
  if (rowSize < 0 || rowSize > 10) return nullptr;
  auto& table = (portrait ? _portrait : _landscape)[static_cast<size_t>(rowSize)];
  if (!table) table = Build(rowSize, portrait, tallScreen);
  return &*table;
}

std::optional<MulliganSlots> ContainerClickSlots(const MulliganCardLayoutTweaker& config,
                                                 int32_t perContainer) {
  const float y0 = config.SpacingBetweenContainers, dy = config.BottomContainerYOffset;
  float s;
  MulliganSlots out;
  if (perContainer == 3) {
    s = config.XSpacingMultipleHandsFor3Cards;
    for (int r = 0; r < 3; ++r) Row(out, {-s, 0.0f, s}, y0 + r * dy);
  } else if (perContainer == 4) {
    s = config.XSpacingMultipleHandsFor4Cards;
    for (int r = 0; r < 3; ++r) Row(out, {-1.5f * s, -0.5f * s, 0.5f * s, 1.5f * s}, y0 + r * dy);
  } else {
    return std::nullopt;
  }
  // Rows were pushed left to right from r = 0, so reversing makes the last point slot 0. With
  // three per container, s = 2, y0 = 1 and dy = 3, slot 0 is (2, 7), slot 3 is (2, 4) and slot 8
  // is (-2, 1).
  std::reverse(out.begin(), out.end());
  return out;
}

bool MulliganCardLayout::AddCardToCardClick(CardClickMulliganRowSize& rows, int32_t cardLivingId,
                                            int32_t fieldIndex, int32_t total, bool portrait,
                                            bool tallScreen) {
  const MulliganSlots* table = rows.PawnPositions(total, portrait, tallScreen);
  if (!table) {
    Warn("no slot table for " + std::to_string(total) + " cards; card " + std::to_string(cardLivingId) +
         " not placed");
    return false;
  }
  _slots = *table;
  if (fieldIndex < 0 || static_cast<size_t>(fieldIndex) >= _slots.size()) {
    Warn("slot " + std::to_string(fieldIndex) + " is outside a row of " + std::to_string(total) + "; card " +
         std::to_string(cardLivingId) + " not placed");
    return false;
  }
  // Removing the card first makes a repeated add a move, so no id appears twice in the row.
  std::erase(_cards, cardLivingId);
  // The index is capped at the end because insert may not go past it. Cards added in ascending
  // index order from 0 each land on their own index.
  const size_t at = std::min(static_cast<size_t>(fieldIndex), _cards.size());
  _cards.insert(_cards.begin() + static_cast<std::ptrdiff_t>(at), cardLivingId);
  return true;
}

bool MulliganCardLayout::AddCardToContainer(const MulliganCardLayoutTweaker& config, int32_t cardLivingId,
                                            int32_t fieldIndex, int32_t handCount, int32_t perContainer,
                                            int32_t containerCount) {
  auto table = ContainerClickSlots(config, perContainer);
  if (!table) {
    Warn("no container slots for " + std::to_string(perContainer) + " cards per container; card " +
         std::to_string(cardLivingId) + " not placed");
    return false;
  }
  if (handCount < 0 || handCount >= containerCount || fieldIndex < 0 || fieldIndex >= perContainer) {
    Warn("container " + std::to_string(handCount) + " slot " + std::to_string(fieldIndex) +
         " does not exist; card " + std::to_string(cardLivingId) + " not placed");
    return false;
  }
  // Containers take consecutive runs of slots: card 1 of container 2 with three per container gets
  // 1 + 2 * 3 = 7. The 64-bit arithmetic keeps a large container number from overflowing before
  // the size check below.
  const int64_t slot = static_cast<int64_t>(fieldIndex) + static_cast<int64_t>(handCount) * perContainer;
  if (slot >= static_cast<int64_t>(table->size())) {
    Warn("slot " + std::to_string(slot) + " is past the container table; card " +
         std::to_string(cardLivingId) + " not placed");
    return false;
  }
  _slots = std::move(*table);
  _cards.push_back(cardLivingId);
  // _cards and _slotOf grow together, so the same index in both describes one card.
  _slotOf.push_back(static_cast<int32_t>(slot));
  return true;
}

std::vector<MulliganCardLayout::Placed> MulliganCardLayout::Cards() const {
  std::vector<Placed> out;
  for (size_t i = 0; i < _cards.size(); ++i) {
    // A card whose slot lies past the current table is left out, which can happen when a later add
    // stored a smaller table.
    const size_t slot = i < _slotOf.size() ? static_cast<size_t>(_slotOf[i]) : i;
    if (slot < _slots.size()) out.push_back({_cards[i], _slots[slot]});
  }
  return out;
}

}  // namespace Corvane
