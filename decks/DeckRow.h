#pragma once

#include <cstddef>
#include <functional>
#include <vector>

#include <boost/describe/class.hpp>

#include "cards/view/CardPreview.h"
#include "decks/DeckEditCardSlot.h"
#include "engine/Behaviour.h"
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineHandle.h"

namespace Corvane {

// A row of card tiles. Rows share one running position: each slot takes the
// next card, then the next empty frame, and turns invisible after both; a
// row showing neither hides itself. A row keeps no card data of its own:
// every call redraws it. Main thread only.
class DeckRow : public engine::Behaviour {
 public:
  using OnInspect = std::function<void(const CardPreviewData&)>;

  std::vector<engine::Ref<DeckEditCardSlot>> Slots;

  // index is where this row starts in the cards and is advanced by the
  // number of slots; onInspect none leaves the cards without an inspect action.
  void SetDeckRow(const std::vector<CardPreviewData>& cards, std::size_t emptySlots, std::size_t& index,
                  const OnInspect& onInspect);
  // Running until every slot's card has loaded; none afterwards.
  const engine::RoutineHandle& CardsLoading() const { return _cardsLoading; }

  // Moves each filled tile of the rows whose card is a class card into
  // `pinned` once its preview has loaded, and a tile pinned before that holds
  // another card now back to its row; then shows `pinned` only when it holds
  // a tile. A tile whose preview cannot load stays in its row.
  static engine::Routine PinClassCards(std::vector<engine::Ref<DeckRow>> rows,
                                       engine::Ref<engine::Transform> pinned);

 private:
  static engine::Routine WatchLoads(engine::Ref<DeckRow> row);

  engine::RoutineHandle _cardsLoading;

  BOOST_DESCRIBE_CLASS(DeckRow, (engine::Behaviour), (Slots), (), ())
};

// One column of the deck editor's grid.
class DeckColumn : public DeckRow {
 public:
  void SetDeckColumn(const std::vector<CardPreviewData>& cards, std::size_t emptySlots, std::size_t& index,
                     const OnInspect& onInspect) {
    SetDeckRow(cards, emptySlots, index, onInspect);
  }

 private:
  BOOST_DESCRIBE_CLASS(DeckColumn, (DeckRow), (), (), ())
};

}  // namespace Corvane
