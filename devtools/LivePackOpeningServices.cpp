/*
 * Answers the simulator's requests from the running game, turning each service or inventory reply
 * into the optional result the dialog expects. Store and collection services are looked up through
 * _sources at the time of use, while locker requests first pass through WaitForInventory. A
 * request that fails leaves its result slot empty, or for a purchase fills the error, so callers
 * need no exception handling for it. The two loading routines feed a PackOpeningTally directly:
 * the pool from card templates, the base from the player's collection.
 */
#include "devtools/LivePackOpeningServices.h"

#include <exception>

#include <boost/json/serialize.hpp>

#include "app/AssetLoader.h"
#include "app/Localization.h"
#include "battle/graphs/ClientProxy.h"
#include "collection/CardCollectionViewModel.h"
#include "collection/CollectionRequest.h"
#include "collection/CollectionService.h"
#include "common/Log.h"
#include "engine/GameObject.h"
#include "engine/routine/Enumerator.h"
#include "net/MirelleApiErrorHandler.h"
#include "platform/graph/Blackboard.h"
#include "platform/json/Json.h"
#include "rewards/InventoryViewModel.h"
#include "store/StoreContainer.h"
#include "store/StoreService.h"
#include "store/items/SkuMeta.h"

namespace Corvane {

namespace {

// The same tag as the dialog's own, so the messages of both appear together in the log.
constexpr const char* kLivePackOpeningTag = "FakePackOpeningDialog";

// The service source has now; none (logged) while it has none.
template <class S>
S* ServiceOf(const typename GivenService<S>::Source& source) {
  // Copes with both a source that was never set and one that returns null; the caller gets null in
  // either case.
  S* service = source ? source() : nullptr;
  if (!service) Tolvar::Log::Warn(kLivePackOpeningTag, "The game services are not up: the call fails");
  return service;
}

// A locker request's list; none when it faulted or gave none.
template <class R>
std::optional<std::vector<LockerItem>> ListOf(const R& request) {
  // The fault check comes first, so Result is read only from a request that did not fault.
  if (request->IsFaulted()) return std::nullopt;
  return request->Result();
}

}  // namespace

std::vector<engine::Ref<engine::GameObject>> LivePackOpeningServices::BundleCardTemplates() const {
  engine::Ref<AssetLoader> loader = _sources.Loader ? _sources.Loader() : nullptr;
  // Without a loader the list is empty and LoadCardPool adds nothing. An exception while loading
  // ends the same way, but with a warning.
  if (!loader) return {};
  try {
    return loader->LoadAllCards<engine::GameObject>();
  } catch (const std::exception& e) {
    Tolvar::Log::Warn(kLivePackOpeningTag, std::string("The card templates cannot be loaded: ") + e.what());
    return {};
  }
}

StoreService* LivePackOpeningServices::Store() const { return ServiceOf<StoreService>(_sources.Store); }

CollectionService* LivePackOpeningServices::Collection() const {
  return ServiceOf<CollectionService>(_sources.Collection);
}

// The default template source captures this, so it is valid only while the object stays in place;
// the interface's deleted copy operations see to that. The lambda reads _sources when called, not
// during construction.
LivePackOpeningServices::LivePackOpeningServices(Sources sources, CardTemplates cardTemplates)
    : _sources(std::move(sources)),
      _cardTemplates(cardTemplates ? std::move(cardTemplates)
                                   : CardTemplates([this] { return BundleCardTemplates(); })),
      _inventory(DynamicRef<>::SearchByType<InventoryViewModel>()) {}

engine::Routine LivePackOpeningServices::WaitForInventory(
    std::shared_ptr<engine::Ref<InventoryViewModel>> out) {
  // Ends when the inventory appears, when the application stops, or at once when no AppRunning was
  // given. The result can therefore be null, and each caller checks it. The lambda holds its own
  // copies of what it tests.
  engine::EnumPtr ready = engine::Until([inventory = _inventory, running = _sources.AppRunning] {
    return inventory->HasValue() || !running || !running();
  });
  co_await ready;
  *out = _inventory->Value();
}

void LivePackOpeningServices::UpdateStore() {
  // Searched anew on each call, so a store screen that appears later is found; without one nothing
  // happens.
  if (engine::Ref<StoreContainer> store = DynamicRef<>::SearchByType<StoreContainer>()->Value())
    store->UpdateStore();
}

engine::Routine LivePackOpeningServices::GetStoreInventory(
    std::shared_ptr<std::optional<StoreInventory>> out) {
  StoreService* store = Store();
  if (!store) co_return;
  auto call = store->GetStoreInventory();
  co_await call->Call();
  // Two ways to fail are checked: the call itself, and a reply that arrived but does not report
  // success.
  if (call->IsError || !call->Response.Success) co_return;
  *out = call->Response.Payload;
  // The result is already in *out at this point. The inventory view model is told of the catalogue
  // as well, but if it never comes the caller still has its answer.
  auto inventory = std::make_shared<engine::Ref<InventoryViewModel>>();
  engine::Routine wait = WaitForInventory(inventory);
  co_await wait;
  if (*inventory) (*inventory)->StoreReceived(**out);
}

engine::Routine LivePackOpeningServices::PurchaseWithGold(std::string offerId,
                                                          std::shared_ptr<std::optional<std::string>> error) {
  StoreService* store = Store();
  if (!store) {
    *error = std::string();
    co_return;
  }
  // Held by shared pointer because the error callback keeps it too, so the slot stays valid for as
  // long as the callback does.
  auto handed = std::make_shared<std::optional<std::string>>();
  auto call = store->PurchaseSku(offerId, CurrencyType::Gold,
                                 [handed](const MirelleApiError& e) { *handed = e.Message; });
  co_await call->Call();
  // Only the call's outcome decides on success. A failure for which the callback gave no message
  // still sets the error, to empty text.
  if (!call->IsError && call->Response.Success) co_return;
  *error = handed->value_or(std::string());
}

engine::Routine LivePackOpeningServices::GetStoreLockerItems(
    std::shared_ptr<std::optional<std::vector<LockerItem>>> out) {
  auto inventory = std::make_shared<engine::Ref<InventoryViewModel>>();
  engine::Routine wait = WaitForInventory(inventory);
  co_await wait;
  // The application ended before the inventory came: *out stays empty, which the dialog reads as a
  // failed fetch.
  if (!*inventory) co_return;
  auto request = (*inventory)->GetLockerItems(GameConstants::LockerType::Store);
  co_await engine::EnumPtr(request);
  if (auto items = ListOf(request)) *out = std::move(*items);
}

engine::Routine LivePackOpeningServices::ClaimLockerItems(std::vector<LockerItem> items) {
  auto inventory = std::make_shared<engine::Ref<InventoryViewModel>>();
  engine::Routine wait = WaitForInventory(inventory);
  co_await wait;
  if (!*inventory) co_return;
  auto request = (*inventory)->ClaimLockerItems(std::move(items));
  co_await engine::EnumPtr(request);
  // A failed claim is only logged. The caller is not told, so the dialog goes on with its next
  // batch.
  if (request->IsFaulted() || !request->Result())
    Tolvar::Log::Warn(kLivePackOpeningTag, "A claim of store-locker items failed");
}

engine::Routine LivePackOpeningServices::GetPacksInLocker(
    std::shared_ptr<std::optional<std::vector<LockerItem>>> out) {
  auto inventory = std::make_shared<engine::Ref<InventoryViewModel>>();
  engine::Routine wait = WaitForInventory(inventory);
  co_await wait;
  if (!*inventory) co_return;
  auto request = (*inventory)->GetPacksInLocker();
  co_await engine::EnumPtr(request);
  if (auto items = ListOf(request)) *out = std::move(*items);
}

engine::Routine LivePackOpeningServices::ClaimPacksWithResults(
    std::vector<LockerItem> packs, std::shared_ptr<std::optional<std::vector<OpenedPackCards>>> out) {
  auto inventory = std::make_shared<engine::Ref<InventoryViewModel>>();
  engine::Routine wait = WaitForInventory(inventory);
  co_await wait;
  if (!*inventory) co_return;
  auto request = (*inventory)->ClaimLockerItemsAndReturnResults(std::move(packs));
  co_await engine::EnumPtr(request);
  // Leaving here, or on a missing response below, keeps *out empty; a claim without readable packs
  // gives an empty list instead.
  if (request->IsFaulted()) co_return;
  const std::optional<ClaimLockerResponse> claimed = request->Result();
  if (!claimed) co_return;
  std::vector<OpenedPackCards> opened;
  for (const boost::json::value& meta : claimed->MetaData) {
    OpenedPackMetaData pack;
    try {
      // The value is turned back into text because the typed reader is given JSON text.
      pack = platform::json::Read<OpenedPackMetaData>(boost::json::serialize(meta));
    } catch (const std::exception& e) {
      Tolvar::Log::Warn(kLivePackOpeningTag,
                        std::string("A claimed item is not an opened pack: ") + e.what());
      // One unreadable item does not discard the rest: of three items with a bad second one, the
      // first and third are returned in order.
      continue;
    }
    OpenedPackCards cards;
    for (const CardVariation& card : pack.CardVariations) cards.emplace_back(card.CardId, card.VariationId);
    opened.push_back(std::move(cards));
  }
  *out = std::move(opened);
}

// Only templates with a blackboard, an AgentProxy and an "ID" value enter the pool; others are
// passed over without a message.
engine::Routine LivePackOpeningServices::LoadCardPool(PackOpeningTally& tally) {
  for (const engine::Ref<engine::GameObject>& card : _cardTemplates()) {
    if (!card) continue;
    engine::Ref<platform::graph::Blackboard> blackboard = card->GetComponent<platform::graph::Blackboard>();
    engine::Ref<AgentProxy> proxy = card->GetComponent<AgentProxy>();
    if (!blackboard || !proxy) continue;
    const std::string* id = blackboard->GetValue<std::string>("ID");
    if (!id) continue;
    // The shown name is looked up by the template object's name, so a template called "Wolf" uses
    // the key "Wolf_Name". The pool's key is the blackboard's ID, not that name.
    tally.AddToPool(*id, proxy->TolvarID, Localization::GetLocalizedString(card->name() + "_Name"),
                    proxy->Rarity, proxy->Legendary);
  }
  // The body awaits nothing, so this statement is what makes it a coroutine.
  co_return;
}

engine::Routine LivePackOpeningServices::LoadStatisticsBase(PackOpeningTally& tally) {
  // Checked early so that no filter is awaited when there is no service to ask.
  if (!Collection()) co_return;
  // The statistics count the cards the card list shows: its filter, when the
  // collection's card list is in the scene.
  CollectionRequest filter = CollectionRequest::All();
  std::shared_ptr<DynamicRef<CardCollectionViewModel>> cardList =
      DynamicRef<>::SearchByType<CardCollectionViewModel>();
  if (cardList->HasValue()) {
    auto current = cardList->Value()->GetFilter();
    co_await engine::EnumPtr(current);
    // If the filter request faults, the request for all cards set above stays in force.
    if (!current->IsFaulted()) filter = current->Result();
  } else {
    Tolvar::Log::Info(kLivePackOpeningTag, "No card list in the scene: the statistics count every card");
  }
  // Looked up again rather than kept from the first check, since the await above can span frames
  // in which the service may change.
  CollectionService* collection = Collection();
  if (!collection) co_return;
  auto call = collection->GetCardData(filter);
  co_await call->Call();
  if (call->IsError || !call->Response.Success) {
    Tolvar::Log::Warn(kLivePackOpeningTag,
                      "The player's cards could not be read: the statistics have no base");
    co_return;
  }
  // A card without a variation is added with empty text, the same form the dialog uses for a card
  // that is not foil.
  for (const CollectionResponse& entry : call->Response.Payload)
    tally.AddBaseEntry(entry.Id, entry.Rarity, entry.VariationId.value_or(std::string()));
}

}  // namespace Corvane
