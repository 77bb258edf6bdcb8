#pragma once

#include <optional>

#include <boost/describe/class.hpp>

#include "collection/ICardListViewModel.h"
#include "engine/Object.h"
#include "net/GivenService.h"
#include "net/MetaViewModel.h"

namespace Corvane {

class CollectionService;
class QualitySettingsDetector;

// The half of a card list model that every list shares: the sort mode and
// the ownership and finish filters (New, Owned and All until set; a first
// read stores the default through the setter, with its events), the owned
// and every-card lists (fetched once, again after a fault or a drop), and a
// rebuild of the list on a new graphics quality while enabled. The grouped
// list, the query and new-card clearing are the subclass's.
class BaseCardListViewModel : public MetaViewModel, public ICardListViewModel {
 public:
  using Groups = ICardListViewModel::Groups;
  using Cards = ICardListViewModel::Cards;
  template <class T>
  using RequestPtr = MetaViewModel::RequestPtr<T>;

  RequestPtr<Cards> GetPlayerCardList() override;
  RequestPtr<Cards> GetAllCardsList() override;
  RequestPtr<bool> GetShouldShow() override { return Finished(true); }

  // The collection service the card lists (and a subclass's filtered list,
  // new-card clearing and deck codes) call; given by whoever places the
  // model.
  void GiveCollectionService(GivenService<CollectionService>::Source source) {
    _collectionService.Give(std::move(source));
  }

  CollectionSortMode GetCardSort() override;
  void SetCardSort(CollectionSortMode mode) override;
  CollectionOwnershipFilter GetOwnershipFilter() override;
  void SetOwnershipFilter(CollectionOwnershipFilter filter) override;
  CollectionFoilFilter GetFoilFilter() override;
  void SetFoilFilter(CollectionFoilFilter filter) override;
  std::string GetFilterButtonStateStr() override;

  void SendOnCardListUpdated() { OnCardListUpdated(); }
  void SendOnCardListShouldShowUpdated() { OnCardListShouldShowUpdated(); }
  // Drops what the subclass built from the settings; the base only tells
  // the listeners.
  virtual void InvalidateActiveCardList() { OnCardListUpdated(); }

 protected:
  void OnEnable() override;
  void OnDisable() override;
  // Stores the settings a model starts with, silently: for a model whose
  // list build reads them and must not be invalidated by its own first read.
  void StoreSettings(CollectionSortMode mode, CollectionOwnershipFilter ownership, CollectionFoilFilter foil);

  RequestPtr<Cards> _ownedCardList, _allCards;
  GivenService<CollectionService> _collectionService{"collection service"};

 private:
  engine::Routine FetchCards(std::optional<CollectionRequest> filter, Request<Cards>::Setter result);

  std::optional<CollectionSortMode> _cardSort;
  std::optional<CollectionOwnershipFilter> _ownershipFilter;
  std::optional<CollectionFoilFilter> _foilFilter;
  engine::Ref<QualitySettingsDetector> _qualityDetector;
};

BOOST_DESCRIBE_STRUCT(BaseCardListViewModel, (MetaViewModel), ())

}  // namespace Corvane
