/*
 * Keeps the cards fetched for the current query and the groups built from them as two cached
 * answers, and drops one or both when a setting, the query or the inventory changes. GetCardList
 * builds on GetFilteredAllCardList, so dropping only the groups regroups without a fetch.
 * OnCardListUpdated fires after the slots are emptied, so a listener that asks again gets a fresh
 * list. Ids of revealed new cards gather in state shared by every model, and scene, tab and
 * deck-edit events decide when FlushMarked sends them.
 */
#include "collection/CardCollectionViewModel.h"

#include <algorithm>

#include "app/Localization.h"
#include "collection/CollectionHUDRefs.h"
#include "collection/CollectionService.h"
#include "collection/CollectionsViewSwap.h"
#include "collection/CraftingViewModel.h"
#include "common/App.h"
#include "common/DynamicRef.h"
#include "decks/DeckImportExportManager.h"
#include "engine/TypeRegistration.h"
#include "rewards/InventoryViewModel.h"

ENGINE_TYPE(Corvane::CardCollectionViewModel, Corvane::BaseCardListViewModel);
ENGINE_TYPE_INSTANTIATE(Corvane::CardCollectionViewModel);

namespace Corvane {
namespace {

// Shared by every model and kept for the whole run.
struct NewCardMarks {
  std::vector<std::string> ids;  // insertion order, once each
  bool hasSeenCardsYet = false;
};
NewCardMarks& Marks() {
  static NewCardMarks marks;
  return marks;
}

// A request still running or faulted has no result to read, so ClearNew passes over it.
template <class T>
bool Usable(const std::shared_ptr<EnumeratingAsyncRequest<T>>& request) {
  return request && !request->IsExecuting && !request->IsFaulted();
}

}  // namespace

CardCollectionViewModel::CardCollectionViewModel()
    : _inventoryViewModel(DynamicRef<>::SearchByType<InventoryViewModel>()),
      _craftingViewModel(DynamicRef<>::SearchByType<CraftingViewModel>()) {}

// Defined here, where DeckImportExportManager is complete: the header only declares it, and the
// unique_ptr member needs the full type to delete it.
CardCollectionViewModel::~CardCollectionViewModel() = default;

DeckImportExportManager& CardCollectionViewModel::DeckCodes() {
  if (!_deckCodes)
    _deckCodes =
        std::make_unique<DeckImportExportManager>(DeckEncoder(), DeckImportExportManager::RunExportCache());
  return *_deckCodes;
}

engine::Routine CardCollectionViewModel::LoadDeckCodes() {
  co_await Tolvar::App::IsDoneStartingChildren();
  DeckImportExportManager& codes = DeckCodes();
  engine::Routine load = DeckImportExportManager::LoadCatalogue(&codes, &*_collectionService);
  co_await load;
}

std::string CardCollectionViewModel::ExportDeck(const std::optional<std::string>& playerName,
                                                const std::optional<std::string>& wayriderId,
                                                const std::optional<std::string>& landTolvarId,
                                                const std::vector<ExportDeckEntry>& cards) {
  return DeckCodes().ExportDeck(playerName, wayriderId, landTolvarId, cards);
}

void CardCollectionViewModel::Start() {
  StartCoroutine(SubscribeToInventory());
  if (_collectionHUD) {
    _collectionHUD->OnEnterSceneCallback.Add(this, [this] {
      CollectionVisitedByPlayer(CollectionsViewSwap::IsPortrait(),
                                _collectionViewSwap && _collectionViewSwap->CurrentTab() ==
                                                           CollectionsViewSwap::TabStatus::Collection);
    });
    _collectionHUD->OnExitSceneCallback.Add(this, &CardCollectionViewModel::ClearCardsMarkedNew);
  }
  if (_collectionViewSwap) {
    _collectionViewSwap->OnActiveTabChanged.Add(this, [this](CollectionsViewSwap::TabStatus from,
                                                             CollectionsViewSwap::TabStatus to) {
      OnTabsChanged(CollectionsViewSwap::IsPortrait(), static_cast<int32_t>(from), static_cast<int32_t>(to));
    });
  }
}

// The inventory may arrive after Start, so the subscription waits for it. The object subscribed to
// is remembered so that OnDestroy unsubscribes from that same one.
engine::Routine CardCollectionViewModel::SubscribeToInventory() {
  co_await _inventoryViewModel->Wait();
  engine::Ref<InventoryViewModel> inventory = _inventoryViewModel->Value();
  if (!inventory) co_return;
  inventory->CollectionInventoryUpdated.Add(
      this, &CardCollectionViewModel::CollectionInventoryUpdatedInvalidateAll);
  _subscribedInventory = inventory;
}

void CardCollectionViewModel::OnDestroy() {
  if (_collectionHUD) {
    _collectionHUD->OnEnterSceneCallback.RemoveAll(this);
    _collectionHUD->OnExitSceneCallback.RemoveAll(this);
  }
  if (_collectionViewSwap) _collectionViewSwap->OnActiveTabChanged.RemoveAll(this);
  if (_subscribedInventory)
    _subscribedInventory->CollectionInventoryUpdated.Remove(
        this, &CardCollectionViewModel::CollectionInventoryUpdatedInvalidateAll);
  _subscribedInventory = {};
}

// ---- fetching ----

MetaViewModel::RequestPtr<CardCollectionViewModel::Cards> CardCollectionViewModel::GetFilteredAllCardList() {
  return CachedRequest(_filteredAllCardList,
                       [this](Request<Cards>::Setter r) { return FetchFiltered(std::move(r)); });
}

engine::Routine CardCollectionViewModel::FetchFiltered(Request<Cards>::Setter result) {
  co_await Tolvar::App::IsDoneStartingChildren();
  auto filter = GetFilter();
  co_await engine::EnumPtr(filter);
  auto call = _collectionService->GetPlayerCardData(filter->Result());
  co_await call->Call();
  result(std::make_shared<std::vector<PlayerCardResponse>>(ResponseOrThrowApiResponse(call)));
}

MetaViewModel::RequestPtr<CardCollectionViewModel::Groups> CardCollectionViewModel::GetCardList() {
  return CachedRequest(_activeCardList,
                       [this](Request<Groups>::Setter r) { return BuildCardList(std::move(r)); });
}

engine::Routine CardCollectionViewModel::BuildCardList(Request<Groups>::Setter result) {
  co_await _craftingViewModel->Wait();
  engine::Ref<CraftingViewModel> crafting = _craftingViewModel->Value();
  // Stays empty without a crafting model; Group then gets a null pointer and finds no recipe, so
  // the AvailableRecipe filter keeps no card.
  std::optional<CraftingInfo> craftingInfo;
  if (crafting) {
    auto info = crafting->GetCraftingInfo();
    co_await engine::EnumPtr(info);
    if (info->IsFaulted()) std::rethrow_exception(info->RequestException());
    craftingInfo = info->Result();
  }
  // Copied before the card fetch is awaited: a setting changed during that wait is not in this
  // build.
  CardListSettings settings{GetCardSort(), GetOwnershipFilter(), GetFoilFilter(), GetCraftingFilter()};
  auto source = GetFilteredAllCardList();
  co_await engine::EnumPtr(source);
  if (source->IsFaulted()) std::rethrow_exception(source->RequestException());
  // The shared pointer keeps the cards alive even if the cached request is dropped. Nothing is
  // awaited from here to the result, so ClearNew cannot change the flags midway through the
  // grouping.
  const Cards cards = source->Result();
  auto groups = _grouping.Group(*cards, settings, craftingInfo ? &*craftingInfo : nullptr,
                                [](const PlayerCardResponse& card) {
                                  return Localization::GetLocalizedString(card.TolvarId + "_Name");
                                });
  result(std::make_shared<const std::vector<CardCollectionGroup>>(std::move(groups)));
}

// ---- settings ----

MetaViewModel::RequestPtr<CollectionRequest> CardCollectionViewModel::GetFilter() {
  return _filter ? _filter : Finished(CollectionRequest{});
}

MetaViewModel::RequestPtr<CollectionRequest> CardCollectionViewModel::SetFilter(CollectionRequest request) {
  // The query is stored and the fetched cards dropped before InvalidateActiveCardList fires its
  // event, or a listener asking for the list at once could get cards of the old query. The owned
  // list is left as it is.
  _filter = Finished(std::move(request));
  _filteredAllCardList.reset();
  InvalidateActiveCardList();
  return _filter;
}

CollectionCraftingFilter CardCollectionViewModel::GetCraftingFilter() {
  if (!_craftingFilter) SetCraftingFilter(CollectionCraftingFilter::All);
  return *_craftingFilter;
}

void CardCollectionViewModel::SetCraftingFilter(CollectionCraftingFilter filter) {
  // Stored before the events fire: a listener calling GetCraftingFilter would otherwise find it
  // empty on the first read and set it again, without end. The fetched cards stay, as this filter
  // is applied while grouping.
  _craftingFilter = filter;
  InvalidateActiveCardList();
  OnCraftingFilterUpdated();
}

void CardCollectionViewModel::InvalidateActiveCardList() {
  _activeCardList.reset();
  OnCardListUpdated();
}

void CardCollectionViewModel::InvalidateFilteredAllCardList() {
  _filteredAllCardList.reset();
  InvalidateActiveCardList();
}

void CardCollectionViewModel::CollectionInventoryUpdatedInvalidateAll() {
  _ownedCardList.reset();
  _filteredAllCardList.reset();
  InvalidateActiveCardList();
}

// ---- new cards ----

MetaViewModel::RequestPtr<bool> CardCollectionViewModel::ClearNewCardTag(std::vector<std::string> cardIds) {
  // ClearNew takes the ids by value, so its coroutine owns them and does not depend on this lambda
  // living on.
  return StartRequest<bool>(
      [this, ids = std::move(cardIds)](Request<bool>::Setter r) { return ClearNew(ids, std::move(r)); });
}

engine::Routine CardCollectionViewModel::ClearNew(std::vector<std::string> cardIds,
                                                  Request<bool>::Setter result) {
  co_await Tolvar::App::IsDoneStartingChildren();
  bool found = false;
  for (const auto* cache : {&_ownedCardList, &_filteredAllCardList}) {
    if (!Usable(*cache)) continue;
    // Cleared in place: every reader of the cached list sees it.
    const Cards held = (*cache)->Result();
    std::vector<PlayerCardResponse>& cards = *held;
    for (PlayerCardResponse& card : cards) {
      if (std::find(cardIds.begin(), cardIds.end(), card.Id) == cardIds.end()) continue;
      found = true;
      card.IsNew = false;
    }
  }
  if (!found) {
    result(true);
    co_return;
  }
  auto call = _collectionService->ClearNewCardTag(cardIds);
  co_await call->Call();
  // The groups hold their own copies of the flag, so they are rebuilt to show the change; the
  // fetched cards were already updated in place and need no new fetch.
  if (!call->IsError && call->Response.Success && !call->Response.Error) InvalidateActiveCardList();
  result(true);
}

void CardCollectionViewModel::MarkToClearNewTag(const std::string& id) {
  auto& ids = Marks().ids;
  if (std::find(ids.begin(), ids.end(), id) == ids.end()) ids.push_back(id);
}

std::vector<std::string> CardCollectionViewModel::MarkedToClearNew() { return Marks().ids; }

void CardCollectionViewModel::ResetSharedState() { Marks() = NewCardMarks{}; }

engine::Routine CardCollectionViewModel::FlushMarked() {
  // The list is awaited first because ClearNewCardTag sends nothing for cards in no cached list:
  // with an empty cache the marks would be dropped unsent.
  auto list = GetCardList();
  co_await engine::EnumPtr(list);
  // Only the ids sent are forgotten: cards revealed while the request runs
  // wait for the next flush.
  const std::vector<std::string> sent = Marks().ids;
  if (sent.empty()) co_return;
  auto clear = ClearNewCardTag(sent);
  co_await engine::EnumPtr(clear);
  auto& ids = Marks().ids;
  // Removed by value, not position: with a and b sent and c marked meanwhile, only c remains.
  ids.erase(std::remove_if(
                ids.begin(), ids.end(),
                [&](const std::string& id) { return std::find(sent.begin(), sent.end(), id) != sent.end(); }),
            ids.end());
}

void CardCollectionViewModel::ClearCardsMarkedNew() {
  if (!Marks().hasSeenCardsYet) return;
  // Lowered before the flush starts, so a second call in the same visit, such as a tab change
  // followed by leaving the scene, starts no second flush.
  Marks().hasSeenCardsYet = false;
  StartCoroutine(FlushMarked());
}

void CardCollectionViewModel::CollectionVisitedByPlayer(bool portrait, bool collectionTabShown) {
  // Outside portrait, entering is enough. The flag is only raised here, so a portrait entry on
  // another tab does not undo an earlier look.
  if (!portrait || collectionTabShown) Marks().hasSeenCardsYet = true;
}

void CardCollectionViewModel::OnTabsChanged(bool portrait, int32_t fromTab, int32_t toTab) {
  if (!portrait) return;
  // Order matters: the flush first settles an earlier look and lowers the flag, then the flag is
  // raised for the look that starts now. The other way round the new look would be lost.
  if (toTab == CollectionTab) {
    ClearCardsMarkedNew();
    Marks().hasSeenCardsYet = true;
  } else if (fromTab == CollectionTab) {
    ClearCardsMarkedNew();
  }
}

// Covers landscape, where OnTabsChanged does nothing. Unlike ClearCardsMarkedNew it awaits the
// flush, so its caller can wait for the end.
engine::Routine CardCollectionViewModel::OnDeckEditOpeningRoutine(bool portrait) {
  if (portrait || !Marks().hasSeenCardsYet) co_return;
  co_await FlushMarked();
  Marks().hasSeenCardsYet = false;
}

}  // namespace Corvane
