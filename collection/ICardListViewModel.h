#pragma once

#include <memory>
#include <string>
#include <vector>

#include "collection/CardCollectionInfo.h"
#include "collection/CollectionListFilters.h"
#include "collection/CollectionRequest.h"
#include "collection/CollectionResponse.h"
#include "engine/Event.h"
#include "net/EnumeratingAsyncRequest.h"

namespace Corvane {

// What the filter panels, the list rows and their loader and the card
// inspect view need of a scene's card list, whichever screen owns it (the
// collection or the deck editor). Found by type through DynamicRef.
//
// Each event starts without listeners and may be raised at any time.
// Settings are always known (a first read stores the default), so they are
// read as values; the lists and the query are requests. Main thread only.
class ICardListViewModel {
 public:
  using Groups = std::shared_ptr<const std::vector<CardCollectionGroup>>;
  using Cards = std::shared_ptr<std::vector<PlayerCardResponse>>;
  template <class T>
  using RequestPtr = typename EnumeratingAsyncRequest<T>::Ptr;

  virtual ~ICardListViewModel() = default;

  engine::Event<> OnCardListUpdated;            // the grouped list was dropped
  engine::Event<> OnCardListShouldShowUpdated;  // whether to show the list may have changed
  engine::Event<> OnSortModeUpdated, OnOwnershipUpdated, OnFoilUpdated;

  // The grouped list; one build per invalidation, handed to every reader.
  virtual RequestPtr<Groups> GetCardList() = 0;
  // The player's owned cards and every card.
  virtual RequestPtr<Cards> GetPlayerCardList() = 0;
  virtual RequestPtr<Cards> GetAllCardsList() = 0;
  // Completes without a value once the cards' new flags are cleared.
  virtual RequestPtr<bool> ClearNewCardTag(std::vector<std::string> cardIds) = 0;
  // The stored query; while none was set, a new empty one each call.
  virtual RequestPtr<CollectionRequest> SetFilter(CollectionRequest request) = 0;
  virtual RequestPtr<CollectionRequest> GetFilter() = 0;
  virtual RequestPtr<bool> GetShouldShow() = 0;

  virtual CollectionSortMode GetCardSort() = 0;
  virtual void SetCardSort(CollectionSortMode mode) = 0;
  virtual CollectionOwnershipFilter GetOwnershipFilter() = 0;
  virtual void SetOwnershipFilter(CollectionOwnershipFilter filter) = 0;
  virtual CollectionFoilFilter GetFoilFilter() = 0;
  virtual void SetFoilFilter(CollectionFoilFilter filter) = 0;
  // "<sort>+<ownership>+<foil>": the list loader compares it to notice a
  // change of settings.
  virtual std::string GetFilterButtonStateStr() = 0;
};

}  // namespace Corvane
