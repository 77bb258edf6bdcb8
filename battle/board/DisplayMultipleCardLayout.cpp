/*
 * Arranges cards in a grid and sends their views to its slots. SetLayout gives the column count,
 * spacing and height to both orientation layouts, UpdateCardSlotPositions takes the slots from the
 * one that fits the screen, and SpringTo moves a view to its slot. SetLayout should therefore come
 * before AddCard, which computes slots at once. _cards and _views are parallel lists, so every
 * insertion or removal has to touch both at the same index.
 */
#include "battle/board/DisplayMultipleCardLayout.h"

#include <algorithm>
#include <string>

#include "app/ResolutionMonitor.h"
#include "battle/board/SpringFollow.h"
#include "battle/state/ClientCard.h"
#include "cards/view/CardBehaviour.h"
#include "common/Log.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/TypeRegistration.h"

namespace Corvane {

void DisplayMultipleCardLayout::SetLayout(int total, bool isLocalPlayer) {
  const MultipleCardLayoutPreferences& p = Preferences;
  const int columns = total <= 6 ? 2 : 3;
  const engine::Vector2 spacing = total <= 6 ? p.Portrait2ColumnSpacing : p.Portrait3ColumnSpacing;
  // Rounds up to whole rows: 7 cards in 3 columns give (7 + 2) / 3 = 3 rows. A negative total
  // counts as zero.
  const int rows = (std::max(total, 0) + columns - 1) / columns;
  float offset;
  if (isLocalPlayer) {
    // Four rows or more share the last offset.
    offset = rows <= 2   ? p.PortraitLess3RowYOffset
             : rows == 3 ? p.Portrait3RowYOffset
                         : p.Portrait4RowYOffset;
  } else {
    offset = rows == 1   ? p.Opponent1RowYOffset
             : rows == 2 ? p.Opponent2RowYOffset
             : rows == 3 ? p.Opponent3RowYOffset
                         : p.Opponent4RowYOffset;
  }
  _portrait.Setup(spacing, offset, columns);
  _landscape.Setup(spacing, offset, columns);
}

void DisplayMultipleCardLayout::UpdateCardSlotPositions(int totalCards, bool forceUpdate) {
  // Without a resolution monitor the landscape layout is used.
  const bool portrait = _resolutionMonitor &&
                        _resolutionMonitor->CurrentOrientation() == ResolutionMonitor::Orientation::Portrait;
  _cardSlots =
      portrait ? _portrait.Positions(totalCards, forceUpdate) : _landscape.Positions(totalCards, forceUpdate);
}

engine::Vector3 DisplayMultipleCardLayout::GetBoardWorldPosition(int index) const {
  // The index is not checked here, so callers must stay within the slots, as SpringTo does by
  // testing it first.
  const engine::Vector2 slot = _cardSlots[static_cast<size_t>(index)];
  return transform().TransformPoint({slot.x, slot.y, 0.0f});
}

void DisplayMultipleCardLayout::SpringTo(CardBehaviour& view, int index) {
  if (index < 0 || static_cast<size_t>(index) >= _cardSlots.size()) {
    Tolvar::Log::Warn("DisplayMultipleCardLayout", "A shown card has no slot " + std::to_string(index) +
                                                       " of " + std::to_string(_cardSlots.size()) +
                                                       "; it keeps its place");
    return;
  }
  if (auto spring = view.gameObject().GetComponent<SpringFollow>()) {
    spring->MoveTo(GetBoardWorldPosition(index), transform().rotation(), false, false, nullptr);
  } else {
    view.transform().SetPositionAndRotation(GetBoardWorldPosition(index), transform().rotation());
  }
}

void DisplayMultipleCardLayout::AddCard(const std::shared_ptr<ClientCard>& clientCard,
                                        engine::Ref<CardBehaviour> view, int index, int total) {
  if (!clientCard) return;
  if (view) view->transform().SetParent(&transform());
  // The slots are made for the announced total, not for the cards present so far, so early
  // arrivals go straight to their final places.
  UpdateCardSlotPositions(total, true);
  // The server's index is kept inside the list.
  const int at = std::clamp(index, 0, static_cast<int>(_cards.size()));
  _cards.insert(_cards.begin() + at, clientCard);
  // An empty view is stored as well, to keep the two lists aligned.
  _views.insert(_views.begin() + at, view);
  if (!view) return;
  if (auto spring = view->gameObject().GetComponent<SpringFollow>()) spring->Cam = _camera;
  // Uses the server's index, not the clamped one: if index 2 arrives first, it is stored at 0 but
  // its view goes to slot 2.
  SpringTo(*view, index);
}

void DisplayMultipleCardLayout::RemoveCard(const ClientCard& clientCard) {
  // Matches by address. The remaining views don't move until UpdateCardPosition is called.
  for (size_t i = 0; i < _cards.size(); ++i)
    if (_cards[i].get() == &clientCard) {
      _cards.erase(_cards.begin() + static_cast<std::ptrdiff_t>(i));
      _views.erase(_views.begin() + static_cast<std::ptrdiff_t>(i));
      return;
    }
}

void DisplayMultipleCardLayout::ClearLayout() {
  _cards.clear();
  _views.clear();
  _cardSlots.clear();
}

void DisplayMultipleCardLayout::UpdateCardPosition() {
  // An empty view still uses up its index, so the others keep their slots.
  for (size_t i = 0; i < _views.size(); ++i)
    if (CardBehaviour* view = _views[i].get()) SpringTo(*view, static_cast<int>(i));
}

}  // namespace Corvane

ENGINE_TYPE(Corvane::DisplayMultipleCardLayout, engine::Behaviour);
