/*
 * Fills the deck slots of one hero's row, either for the collection list or for choosing a deck to
 * replace. The collection row validates each own deck in turn and hands the verdict to its slot,
 * so it runs as a coroutine. The replace row needs no waiting: it passes the same imported deck
 * result to three slots at once.
 */
#include "decks/DeckCollectionRow.h"

#include <stdexcept>
#include <utility>

#include "decks/DeckValidationManager.h"
#include "engine/TypeRegistration.h"
#include "net/EnumeratingAsyncRequest.h"
#include "net/webmanager/RoutineRunner.h"

ENGINE_TYPE(Corvane::DeckCollectionRow, engine::Behaviour);
ENGINE_TYPE(Corvane::DeckReplaceRow, engine::Behaviour);

namespace Corvane {
namespace {

// The arguments are taken by value because the coroutine still uses them after its first wait,
// when the caller's copies may be gone.
engine::Routine Judge(engine::Ref<DeckValidationManager> manager, std::string wayriderId,
                      std::vector<CardVariation> cards, std::function<void(DeckValidationResponse)> done) {
  if (!manager) throw DeckValidationException("the deck row has no deck validation manager");
  engine::Routine wait = manager->WaitForInitialization();
  co_await wait;
  engine::Routine validation =
      manager->Validate(std::move(wayriderId), std::move(cards), {}, std::move(done));
  co_await validation;
}

}  // namespace

engine::Routine DeckCollectionRow::Init(engine::Ref<engine::Sprite> wrSprite, DeckResponse starter,
                                        std::optional<std::vector<std::shared_ptr<DeckResponse>>> decks,
                                        std::string selectedId, std::string wrId,
                                        engine::Ref<DeckValidationManager> deckValidationManager) {
  if (_wayriderImage && wrSprite) _wayriderImage->SetSprite(wrSprite);
  // Without a deck list only the portrait changes; the slots and the hero id keep their earlier
  // values.
  if (!decks) co_return;
  const int32_t count = static_cast<int32_t>(decks->size());
  if (_starter) _starter->Setup(false, starter.Id == selectedId, true, count, starter, starter);
  const engine::Ref<DeckSlot> slots[OwnSlots] = {_slot0, _slot1, _slot2};
  Tolvar::WebManager::HostRoutineRunner runner(routineHost());
  for (int32_t i = 0; i < OwnSlots; ++i) {
    // Slots past the end of the list get a null deck and are set up as empty. With two decks, the
    // pass for i = 2 does this and skips validation, leaving valid at true.
    const std::shared_ptr<DeckResponse> deck =
        i < count ? (*decks)[static_cast<std::size_t>(i)] : std::shared_ptr<DeckResponse>();
    bool valid = true;
    if (deck) {
      auto request = EnumeratingAsyncRequest<DeckValidationResponse>::Start(
          runner, [manager = deckValidationManager, wrId, cards = DeckValidationManager::CardsOf(*deck)](
                      EnumeratingAsyncRequest<DeckValidationResponse>::Setter set) {
            return Judge(manager, wrId, cards, std::move(set));
          });
      co_await engine::EnumPtr(request);
      // A validation that failed to run counts as an invalid deck. The fault is tested first so
      // that Result is read only from a request that succeeded.
      valid = !request->IsFaulted() && request->Result().IsValid;
    }
    if (slots[i])
      slots[i]->Setup(!deck, deck && deck->Id == selectedId, valid, count, starter,
                      deck ? std::optional<DeckResponse>(*deck) : std::nullopt);
  }
  // Moved only after the loop, since each pass copies wrId into its validation request.
  _wrId = std::move(wrId);
}

void DeckReplaceRow::Setup(const DeckSet& deckSet, const DeckValidationResponse& imported,
                           DeckShareType shareType, DeckSlot::Action dismiss) {
  // The size is tested before the elements are indexed. Decks after the third are accepted but get
  // no slot.
  if (deckSet.Decks.size() < 3 || !deckSet.Decks[0] || !deckSet.Decks[1] || !deckSet.Decks[2])
    throw std::invalid_argument("A replace row needs the hero's three own decks");
  const engine::Ref<DeckSlot> slots[3] = {_slot1, _slot2, _slot3};
  for (std::size_t i = 0; i < 3; ++i)
    if (slots[i]) slots[i]->Setup(*deckSet.Decks[i], imported, shareType, dismiss);
}

}  // namespace Corvane
