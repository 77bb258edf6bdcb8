/*
 * Claims a hero's locker items through the inventory, then tells the deck view model which hero
 * was added.
 */
#include "store/items/WayriderSkuAsset.h"

#include "decks/DeckViewModel.h"
#include "engine/TypeRegistration.h"

ENGINE_TYPE(Corvane::SkuAssetT<Corvane::WayriderSkuMetaData>, Corvane::SkuAsset);
ENGINE_TYPE(Corvane::WayriderSkuAsset, Corvane::SkuAssetT<Corvane::WayriderSkuMetaData>);

namespace Corvane {

WayriderSkuAsset::WayriderSkuAsset() : _deckViewModel(DynamicRef<>::SearchByType<DeckViewModel>()) {}

engine::Routine WayriderSkuAsset::MarkAsRead(std::vector<LockerItem> lockerItems) {
  co_await ClaimThroughInventory(_inventoryViewModel, std::move(lockerItems));
  // Waits for the lookup begun in the constructor; its value can still be null, hence the check
  // before use.
  co_await _deckViewModel->Wait();
  if (engine::Ref<DeckViewModel> decks = _deckViewModel->Value()) decks->WayriderAdded(MetaData.Id);
}

}  // namespace Corvane
