#pragma once

#include <memory>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

#include <boost/describe/class.hpp>

#include "collection/CardCollectionInfo.h"
#include "collection/CardListGrouping.h"
#include "collection/CollectionListFilters.h"
#include "collection/CollectionRequest.h"
#include "collection/CollectionResponse.h"
#include "engine/Event.h"
#include "net/MetaViewModel.h"

namespace Corvane {

class CollectionHUDRefs;
class DeckImportExportManager;
class ExportDeckEntry;
class CollectionsViewSwap;
class CraftingViewModel;
class InventoryViewModel;
class QualitySettingsDetector;
template <class T>
class DynamicRef;

// The collection screen's card list: the player's cards matching the card
// query, fetched once per query or collection change, then grouped, sorted
// and filtered on the client by the sort mode and the ownership, finish and
// crafting filters (changing those only rebuilds the groups). Revealed new
// cards are collected and marked seen in one request per visit. Settings
// are not stored between runs. Main thread only.
class CardCollectionViewModel : public MetaViewModel {
 public:
  using Groups = std::shared_ptr<const std::vector<CardCollectionGroup>>;
  using Cards = std::shared_ptr<std::vector<PlayerCardResponse>>;
  using Filter = std::shared_ptr<const CollectionRequest>;

  // Scene references: the island's enter and exit callbacks and its tabs.
  engine::Ref<CollectionHUDRefs> _collectionHUD;
  engine::Ref<CollectionsViewSwap> _collectionViewSwap;

  engine::Event<> OnCardListUpdated, OnCardListShouldShowUpdated, OnSortModeUpdated, OnOwnershipUpdated,
      OnFoilUpdated, OnCraftingFilterUpdated;

  CardCollectionViewModel();
  ~CardCollectionViewModel() override;

  // The grouped list; one build per invalidation, handed to every reader.
  RequestPtr<Groups> GetCardList();
  // The player's owned cards, every card, and the cards matching the query.
  RequestPtr<Cards> GetPlayerCardList();
  RequestPtr<Cards> GetAllCardsList();
  RequestPtr<Cards> GetFilteredAllCardList();
  RequestPtr<bool> GetShouldShow() { return Finished(true); }

  // The stored query object; while none was set, a new empty one each call.
  Filter GetFilter() const;
  Filter SetFilter(CollectionRequest request);

  // The first read of a setting stores its default through the setter.
  CollectionSortMode GetCardSort();
  void SetCardSort(CollectionSortMode mode);
  CollectionOwnershipFilter GetOwnershipFilter();
  void SetOwnershipFilter(CollectionOwnershipFilter filter);
  CollectionFoilFilter GetFoilFilter();
  void SetFoilFilter(CollectionFoilFilter filter);
  CollectionCraftingFilter GetCraftingFilter();
  void SetCraftingFilter(CollectionCraftingFilter filter);
  // "<sort>+<ownership>+<foil>".
  std::string GetFilterButtonStateStr();

  void InvalidateActiveCardList();
  void InvalidateFilteredAllCardList();
  void CollectionInventoryUpdatedInvalidateAll();

  // Clears the new flag of every cached finish of those cards and tells the
  // gateway; sends nothing when no cached card matches.
  RequestPtr<bool> ClearNewCardTag(std::vector<std::string> cardIds);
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
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  engine::Routine SubscribeToInventory();
  engine::Routine FetchCards(std::optional<CollectionRequest> filter, Request<Cards>::Setter result);
  engine::Routine FetchFiltered(Request<Cards>::Setter result);
  engine::Routine BuildCardList(Request<Groups>::Setter result);
  engine::Routine ClearNew(std::vector<std::string> cardIds, Request<bool>::Setter result);
  engine::Routine FlushMarked();

  std::optional<CollectionSortMode> _cardSort;
  std::optional<CollectionOwnershipFilter> _ownershipFilter;
  std::optional<CollectionFoilFilter> _foilFilter;
  std::optional<CollectionCraftingFilter> _craftingFilter;
  Filter _filter;
  RequestPtr<Cards> _ownedCardList, _allCards, _filteredAllCardList;
  RequestPtr<Groups> _activeCardList;
  std::shared_ptr<DynamicRef<InventoryViewModel>> _inventoryViewModel;
  std::shared_ptr<DynamicRef<CraftingViewModel>> _craftingViewModel;
  engine::Ref<InventoryViewModel> _subscribedInventory;
  engine::Ref<QualitySettingsDetector> _qualityDetector;
  std::unique_ptr<DeckImportExportManager> _deckCodes;
};

BOOST_DESCRIBE_STRUCT(CardCollectionViewModel, (MetaViewModel), (_collectionHUD, _collectionViewSwap))

}  // namespace Corvane
