/*
 * Lays cards out over tile slots and follows their loading. The caller hands one running index to
 * row after row, so that together they cover the cards and then the empty frames. PinClassCards
 * can then wait on the same slots and regroup their tiles under another parent.
 */
#include "decks/DeckRow.h"

#include <algorithm>
#include <utility>

#include "common/App.h"
#include "engine/Transform.h"
#include "engine/TypeRegistration.h"

ENGINE_TYPE(Corvane::DeckRow, engine::Behaviour);
ENGINE_TYPE(Corvane::DeckColumn, Corvane::DeckRow);

namespace Corvane {

void DeckRow::SetDeckRow(const std::vector<CardPreviewData>& cards, std::size_t emptySlots,
                         std::size_t& index, const OnInspect& onInspect) {
  bool shows = false;
  for (const engine::Ref<DeckEditCardSlot>& slot : Slots) {
    // A missing slot still takes up its position, so index grows by Slots.size() whatever the row
    // holds.
    const std::size_t i = index++;
    if (!slot) continue;
    if (i < cards.size()) {
      DeckEditCardSlot::InspectAction inspect;
      // The action holds its own copy of the card, since it may run after the caller's list is
      // gone.
      if (onInspect) inspect = [onInspect, card = cards[i]] { onInspect(card); };
      slot->SetCard(cards[i], std::move(inspect));
      shows = true;
    } else if (i < cards.size() + emptySlots) {
      slot->SetEmpty();
      shows = true;
    } else {
      slot->SetInvisible();
    }
  }
  gameObject().SetActive(shows);
  // A watch left from an earlier call would clear the new handle when it ended, so it is stopped
  // first.
  if (_cardsLoading) _cardsLoading.Stop();
  _cardsLoading = {};
  // On the application object, so a row hidden just now still finishes.
  if (engine::Ref<Tolvar::App> app = Tolvar::App::Instance())
    _cardsLoading = app->StartCoroutine(WatchLoads(engine::Ref<DeckRow>(this)));
  // Cards already loaded end the watch as it starts, before its handle is kept.
  if (!_cardsLoading.running()) _cardsLoading = {};
}

engine::Routine DeckRow::WatchLoads(engine::Ref<DeckRow> row) {
  if (!row) co_return;
  // A copy, so a change to Slots during a wait cannot upset the loop.
  const std::vector<engine::Ref<DeckEditCardSlot>> slots = row->Slots;
  for (const engine::Ref<DeckEditCardSlot>& slot : slots)
    while (slot && slot->CardLoad() && slot->CardLoad().running()) co_await engine::NextFrame{};
  if (row) row->_cardsLoading = {};
}

engine::Routine DeckRow::PinClassCards(std::vector<engine::Ref<DeckRow>> rows,
                                       engine::Ref<engine::Transform> pinned) {
  if (!pinned) co_return;
  for (const engine::Ref<DeckRow>& row : rows) {
    if (!row) continue;
    for (const engine::Ref<DeckEditCardSlot>& slot : std::vector<engine::Ref<DeckEditCardSlot>>(row->Slots)) {
      if (!slot || slot->EmptySlot) continue;
      while (slot && !slot->EmptySlot && !slot->GetCardPreview() && slot->CardLoad().running())
        co_await engine::NextFrame{};
      // Tiles and rows may be destroyed during the wait. Without pinned the work is over; a lost
      // slot or row costs only that tile.
      if (!pinned) co_return;
      if (!slot || !row) continue;
      const engine::Ref<CardPreview> preview = slot->GetCardPreview();
      const bool classCard = preview && std::find(preview->SubTypes.begin(), preview->SubTypes.end(),
                                                  SharedConstants::SubType::Class) != preview->SubTypes.end();
      if (classCard)
        slot->transform().SetParent(pinned.get(), false);
      else if (slot->transform().parent() != &row->transform())
        slot->transform().SetParent(&row->transform(), false);
    }
  }
  pinned->gameObject().SetActive(pinned->childCount() > 0);
}

}  // namespace Corvane
