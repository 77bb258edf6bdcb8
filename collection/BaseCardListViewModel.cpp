/*
 * Keeps the settings and card requests that card list models share. Each setter stores its value,
 * then raises its own event and invalidates the list, while a getter that finds no value goes
 * through that setter with the default. Both card lists come from one fetch routine, differing in
 * the request they send, and each is cached in its own field.
 */
#include "collection/BaseCardListViewModel.h"

#include "collection/CardListGrouping.h"
#include "collection/CollectionService.h"
#include "common/App.h"
#include "common/DynamicRef.h"
#include "engine/TypeRegistration.h"
#include "ui/QualitySettingsDetector.h"

ENGINE_TYPE(Corvane::BaseCardListViewModel, Corvane::MetaViewModel, Corvane::ICardListViewModel);

namespace Corvane {

// No filter is passed here, so FetchCards uses the service's call without arguments; the all-cards
// list passes an explicit request instead.
MetaViewModel::RequestPtr<BaseCardListViewModel::Cards> BaseCardListViewModel::GetPlayerCardList() {
  return CachedRequest(_ownedCardList,
                       [this](Request<Cards>::Setter r) { return FetchCards(std::nullopt, std::move(r)); });
}

MetaViewModel::RequestPtr<BaseCardListViewModel::Cards> BaseCardListViewModel::GetAllCardsList() {
  return CachedRequest(_allCards, [this](Request<Cards>::Setter r) {
    return FetchCards(CollectionRequest::All(), std::move(r));
  });
}

engine::Routine BaseCardListViewModel::FetchCards(std::optional<CollectionRequest> filter,
                                                  Request<Cards>::Setter result) {
  // The wait comes before the service is touched, so a list requested during startup does not call
  // it until the app's children have started.
  co_await Tolvar::App::IsDoneStartingChildren();
  auto call =
      filter ? _collectionService->GetPlayerCardData(*filter) : _collectionService->GetPlayerCardData();
  co_await call->Call();
  // A failed response throws before the setter runs, so result never receives a partial or empty
  // list in its place.
  result(std::make_shared<std::vector<PlayerCardResponse>>(ResponseOrThrowApiResponse(call)));
}

// The first read is not passive: it raises the sort event and invalidates the list. The value is
// stored before either happens, so a listener that reads the sort again gets New and does not
// recurse.
CollectionSortMode BaseCardListViewModel::GetCardSort() {
  if (!_cardSort) SetCardSort(CollectionSortMode::New);
  return *_cardSort;
}

// Sort listeners run before the list is invalidated; the ownership and foil setters invalidate
// first and raise their event afterwards.
void BaseCardListViewModel::SetCardSort(CollectionSortMode mode) {
  _cardSort = mode;
  OnSortModeUpdated();
  InvalidateActiveCardList();
}

CollectionOwnershipFilter BaseCardListViewModel::GetOwnershipFilter() {
  if (!_ownershipFilter) SetOwnershipFilter(CollectionOwnershipFilter::Owned);
  return *_ownershipFilter;
}

void BaseCardListViewModel::SetOwnershipFilter(CollectionOwnershipFilter filter) {
  _ownershipFilter = filter;
  InvalidateActiveCardList();
  OnOwnershipUpdated();
}

CollectionFoilFilter BaseCardListViewModel::GetFoilFilter() {
  if (!_foilFilter) SetFoilFilter(CollectionFoilFilter::All);
  return *_foilFilter;
}

void BaseCardListViewModel::SetFoilFilter(CollectionFoilFilter filter) {
  _foilFilter = filter;
  InvalidateActiveCardList();
  OnFoilUpdated();
}

void BaseCardListViewModel::StoreSettings(CollectionSortMode mode, CollectionOwnershipFilter ownership,
                                          CollectionFoilFilter foil) {
  _cardSort = mode;
  _ownershipFilter = ownership;
  _foilFilter = foil;
}

// Reading through the getters fills in unset values, so on a fresh model this call can raise all
// three setting events.
std::string BaseCardListViewModel::GetFilterButtonStateStr() {
  CardListSettings settings;
  settings.Sort = GetCardSort();
  settings.Ownership = GetOwnershipFilter();
  settings.Foil = GetFoilFilter();
  return CardListGrouping::FilterButtonState(settings);
}

void BaseCardListViewModel::OnEnable() {
  // A new graphics quality rebuilds the list's card views.
  _qualityDetector = DynamicRef<>::FindByType<QualitySettingsDetector>();
  if (_qualityDetector)
    _qualityDetector->OnQualitySettingsUpdated.Add(this, [this] { InvalidateActiveCardList(); });
}

// Removal is keyed by this, matching the Add in OnEnable; clearing the reference makes the next
// enable look the detector up again.
void BaseCardListViewModel::OnDisable() {
  if (_qualityDetector) _qualityDetector->OnQualitySettingsUpdated.RemoveAll(this);
  _qualityDetector = {};
}

}  // namespace Corvane
