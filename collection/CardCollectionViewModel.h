#pragma once

#include <memory>
#include <optional>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

#include <boost/describe/class.hpp>

#include "collection/BaseCardListViewModel.h"
#include "collection/CardCollectionInfo.h"
#include "collection/CardListGrouping.h"
#include "collection/CollectionListFilters.h"
#include "collection/CollectionRequest.h"
#include "collection/CollectionResponse.h"
#include "engine/Event.h"
#include "engine/TypeCode.h"
#include "net/GivenService.h"

namespace Corvane {

class CollectionHUDRefs;
class CollectionService;
class DeckImportExportManager;
class ExportDeckEntry;
class CollectionsViewSwap;
class CraftingViewModel;
class InventoryViewModel;
template <class T>
class DynamicRef;

// The collection screen's card list: the player's cards matching the card
// query, fetched once per query or collection change, then grouped, sorted
// and filtered on the client by the sort mode and the ownership, finish and
// crafting filters (changing those only rebuilds the groups). Revealed new
// cards are collected and marked seen in one request per visit. Settings
// are not stored between runs. Main thread only.
class CardCollectionViewModel : public BaseCardListViewModel {
 public:
  // Scene references: the island's enter and exit callbacks and its tabs.
  engine::Ref<CollectionHUDRefs> _collectionHUD;
  engine::Ref<CollectionsViewSwap> _collectionViewSwap;

  engine::Event<> OnCraftingFilterUpdated;

  CardCollectionViewModel();
  ~CardCollectionViewModel() override;

  RequestPtr<Groups> GetCardList() override;
  // The cards matching the query.
  RequestPtr<Cards> GetFilteredAllCardList();

  RequestPtr<CollectionRequest> GetFilter() override;
  RequestPtr<CollectionRequest> SetFilter(CollectionRequest request) override;

  // The first read stores All through the setter.
  CollectionCraftingFilter GetCraftingFilter();
  void SetCraftingFilter(CollectionCraftingFilter filter);

  void InvalidateActiveCardList() override;
  void InvalidateFilteredAllCardList();
  void CollectionInventoryUpdatedInvalidateAll();

  // Clears the new flag of every cached finish of those cards and tells the
  // gateway; sends nothing when no cached card matches.
  RequestPtr<bool> ClearNewCardTag(std::vector<std::string> cardIds) override;
  // Revealed new cards wait here for the next flush.
  static void MarkToClearNewTag(const std::string& id);
  static std::vector<std::string> MarkedToClearNew();
  // Flushes when the player has looked at the list since the last flush.
  void ClearCardsMarkedNew();
  // The island's enter callback and the tab switcher's listener; portrait
  // tells the screen's orientation.
  void CollectionVisitedByPlayer(bool portrait, bool collectionTabShown);
  void OnTabsChanged(bool portrait, int32_t fromTab, int32_t toTab);
  engine::Routine OnDeckEditOpeningRoutine(bool portrait);
  // The deck codes of the collection: the catalogue they resolve cards by is
  // loaded once (LoadDeckCodes ends without it when the call fails).
  DeckImportExportManager& DeckCodes();
  engine::Routine LoadDeckCodes();
  // Writes the code of a deck, keeps it as this run's export and copies it
  // to the clipboard.
  std::string ExportDeck(const std::optional<std::string>& playerName,
                         const std::optional<std::string>& wayriderId,
                         const std::optional<std::string>& landTolvarId,
                         const std::vector<ExportDeckEntry>& cards);
  // Forgets the marks and the seen flag (they outlive every model).
  static void ResetSharedState();

  static constexpr int32_t CollectionTab = 1;

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  engine::Routine SubscribeToInventory();
  engine::Routine FetchFiltered(Request<Cards>::Setter result);
  engine::Routine BuildCardList(Request<Groups>::Setter result);
  engine::Routine ClearNew(std::vector<std::string> cardIds, Request<bool>::Setter result);
  engine::Routine FlushMarked();

  std::optional<CollectionCraftingFilter> _craftingFilter;
  RequestPtr<CollectionRequest> _filter;
  RequestPtr<Cards> _filteredAllCardList;
  RequestPtr<Groups> _activeCardList;
  CardListGrouping _grouping;  // its memory serves the next regrouping
  std::shared_ptr<DynamicRef<InventoryViewModel>> _inventoryViewModel;
  std::shared_ptr<DynamicRef<CraftingViewModel>> _craftingViewModel;
  engine::Ref<InventoryViewModel> _subscribedInventory;
  std::unique_ptr<DeckImportExportManager> _deckCodes;
};

BOOST_DESCRIBE_STRUCT(CardCollectionViewModel, (BaseCardListViewModel), (_collectionHUD, _collectionViewSwap))

}  // namespace Corvane

ENGINE_TYPE_EXTERN(Corvane::CardCollectionViewModel);
