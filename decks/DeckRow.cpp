#include "decks/DeckRow.h"

#include <utility>

#include "app/App.h"
#include "engine/TypeRegistration.h"

ENGINE_TYPE(Corvane::DeckRow, engine::Behaviour);
ENGINE_TYPE(Corvane::DeckColumn, Corvane::DeckRow);

namespace Corvane {

void DeckRow::SetDeckRow(const std::vector<CardPreviewData>& cards, std::size_t emptySlots,
                         std::size_t& index, const OnInspect& onInspect) {
  bool shows = false;
  for (const engine::Ref<DeckEditCardSlot>& slot : Slots) {
    const std::size_t i = index++;
    if (!slot) continue;
    if (i < cards.size()) {
      DeckEditCardSlot::InspectAction inspect;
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
  const std::vector<engine::Ref<DeckEditCardSlot>> slots = row->Slots;
  for (const engine::Ref<DeckEditCardSlot>& slot : slots)
    while (slot && slot->CardLoad() && slot->CardLoad().running()) co_await engine::NextFrame{};
  if (row) row->_cardsLoading = {};
}

}  // namespace Corvane
