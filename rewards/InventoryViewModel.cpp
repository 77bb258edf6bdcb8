/*
 * Serves the player's wallet, locker and purchases to the screens and signals when what they hold
 * is out of date. The wallet and card pack requests are kept for later callers; other listings,
 * claims and purchases start a new request for each call. A public method starts the request, and
 * a private routine makes the gateway call and sets the result, throws to fault the request, or
 * ends without a result. SelectivelyInvalidateInventory works out from claimed items which data is
 * stale. Apart from this, StoreReceived and the two viewed methods track by hash whether the store
 * has new contents.
 */
#include "rewards/InventoryViewModel.h"

#include <algorithm>

#include <openssl/evp.h>

#include "app/Localization.h"
#include "app/PlayerPreferences.h"
#include "common/App.h"
#include "common/ErrorInfo.h"
#include "engine/TypeRegistration.h"
#include "net/PlayerAPIService.h"
#include "progression/leagues/LeagueViewModel.h"
#include "rewards/InfluenceViewModel.h"
#include "rewards/LockerService.h"
#include "store/StoreService.h"
#include "store/items/SkuInfoAggregate.h"
#include "tutorial/MetaNue.h"

ENGINE_TYPE(Corvane::InventoryViewModel, Corvane::MetaViewModel);

namespace Corvane {

using LockerType = GameConstants::LockerType;

namespace {

constexpr const char* kDailySection = "Daily";

}  // namespace

InventoryViewModel::InventoryViewModel()
    : _leagueViewModel(DynamicRef<>::SearchByType<LeagueViewModel>()),
      _influenceViewModel(DynamicRef<>::SearchByType<InfluenceViewModel>()) {}

// ---- the wallet and the pack list ----

MetaViewModel::RequestPtr<UserData> InventoryViewModel::GetUserData() {
  // Callers share one request until InvalidatePlayerInventory drops it, so several screens asking
  // for the wallet cause one gateway call.
  if (!_userData) {
    _userData =
        StartRequest<UserData>([this](Request<UserData>::Setter r) { return FetchUserData(std::move(r)); });
  }
  return _userData;
}

engine::Routine InventoryViewModel::FetchUserData(Request<UserData>::Setter result) {
  co_await Tolvar::App::IsDoneStartingChildren();
  auto call = _playerApiService->GetUserData();
  co_await call->Call();
  if (call->IsError) throw RequestFault::OfCall(*call);
  result(call->Response);
  // A caller of the wallet waits for the tutorial's menu refresh too.
  if (engine::Ref<MetaNue> nue = MetaNue::Current())
    co_await nue->WaitForMenuUpdate(nue->HasCompletedAllIslands());
}

MetaViewModel::RequestPtr<std::optional<InventoryViewModel::LockerList>>
InventoryViewModel::GetPacksInLocker() {
  // A faulted listing is replaced at the next ask; otherwise the kept request is shared.
  if (!_packsInLocker || _packsInLocker->IsFaulted()) _packsInLocker = GetLockerItems(LockerType::CardPack);
  return _packsInLocker;
}

// ---- listings ----

MetaViewModel::RequestPtr<std::optional<InventoryViewModel::LockerList>> InventoryViewModel::GetLockerItems(
    LockerType lockerType) {
  return StartRequest<std::optional<LockerList>>(
      [this, lockerType](Request<std::optional<LockerList>>::Setter r) {
        return ListLockers({lockerType}, false, std::move(r));
      });
}

MetaViewModel::RequestPtr<std::optional<InventoryViewModel::LockerList>> InventoryViewModel::GetLockerItems(
    std::vector<LockerType> lockerTypes) {
  return StartRequest<std::optional<LockerList>>(
      [this, types = std::move(lockerTypes)](Request<std::optional<LockerList>>::Setter r) {
        return ListLockers(types, true, std::move(r));
      });
}

engine::Routine InventoryViewModel::ListLockers(std::vector<LockerType> types, bool refreshChests,
                                                Request<std::optional<LockerList>>::Setter result) {
  co_await Tolvar::App::IsDoneStartingChildren();
  auto& lockers = *_lockerService;
  // The one-type call is used only for the overload that takes a single type. A list holding just
  // CardPack arrives with refreshChests set and still goes out as a list.
  auto call =
      types.size() == 1 && !refreshChests ? lockers.GetLocker(types.front()) : lockers.GetLocker(types);
  co_await call->Call();
  if (call->IsError) throw RequestFault::OfCall(*call);
  if (!call->Response.Success) co_return;  // no result: nothing received
  // Started beside this routine and not awaited, so the listing does not have to wait for the
  // league view model.
  if (refreshChests) StartCoroutine(InvalidateLeagueChests(types, call->Response.Payload));
  result(call->Response.Payload);
}

// Runs on after ListLockers has ended, so it takes the types and the items by value; references
// into that routine would dangle.
engine::Routine InventoryViewModel::InvalidateLeagueChests(std::vector<LockerType> lockerType,
                                                           LockerList lockerItems) {
  // Goes by the types asked for, not by the items: a listing that included OpenedLeagueChest and
  // brought back anything at all drops the chests.
  if (lockerItems.empty() ||
      std::find(lockerType.begin(), lockerType.end(), LockerType::OpenedLeagueChest) == lockerType.end()) {
    co_return;
  }
  co_await _leagueViewModel->Wait();
  if (engine::Ref<LeagueViewModel> league = _leagueViewModel->Value()) league->InvalidateChests();
}

// ---- claims ----

MetaViewModel::RequestPtr<bool> InventoryViewModel::ClaimLockerItem(LockerItem item) {
  return StartRequest<bool>(
      [this, item = std::move(item)](Request<bool>::Setter r) { return Claim(item, std::move(r)); });
}

// The item is taken by value, so the routine keeps its own copy across the waits.
engine::Routine InventoryViewModel::Claim(LockerItem item, Request<bool>::Setter result) {
  co_await Tolvar::App::IsDoneStartingChildren();
  auto call = _lockerService->ClaimLockerItem(item);
  co_await call->Call();
  if (call->IsError) {
    ++_failedClaims;
    throw RequestFault::OfCall(*call);
  }
  // A refusal by the gateway is counted like a transport error but does not fault the request; it
  // ends without a result.
  if (!call->Response.Success) {
    ++_failedClaims;
    co_return;
  }
  // Invalidated before the result is set, so a caller that sees the claim succeed and asks for the
  // wallet does not get the old one.
  SelectivelyInvalidateInventory(item);
  result(true);
}

MetaViewModel::RequestPtr<bool> InventoryViewModel::ClaimLockerItems(LockerList items) {
  return StartRequest<bool>(
      [this, items = std::move(items)](Request<bool>::Setter r) { return ClaimMany(items, std::move(r)); });
}

engine::Routine InventoryViewModel::ClaimMany(LockerList items, Request<bool>::Setter result) {
  co_await Tolvar::App::IsDoneStartingChildren();
  auto call = _lockerService->ClaimLockerItems(items);
  co_await call->Call();
  if (call->IsError) {
    ++_failedClaims;
    co_return;  // silently: nothing is invalidated
  }
  // Unlike in Claim, a refused batch carries on: it is counted, the caches are invalidated and the
  // caller gets false.
  if (!call->Response.Success) ++_failedClaims;
  SelectivelyInvalidateInventory(items);
  result(call->Response.Success);
}

MetaViewModel::RequestPtr<std::optional<ClaimLockerResponse>>
InventoryViewModel::ClaimLockerItemAndReturnResults(LockerItem item) {
  return StartRequest<std::optional<ClaimLockerResponse>>(
      [this, item = std::move(item)](Request<std::optional<ClaimLockerResponse>>::Setter r) {
        return ClaimWithResults({item}, true, std::move(r));
      });
}

MetaViewModel::RequestPtr<std::optional<ClaimLockerResponse>>
InventoryViewModel::ClaimLockerItemsAndReturnResults(LockerList items) {
  return StartRequest<std::optional<ClaimLockerResponse>>(
      [this, items = std::move(items)](Request<std::optional<ClaimLockerResponse>>::Setter r) {
        return ClaimWithResults(items, false, std::move(r));
      });
}

engine::Routine InventoryViewModel::ClaimWithResults(
    LockerList items, bool single, Request<std::optional<ClaimLockerResponse>>::Setter result) {
  auto& lockers = *_lockerService;
  // The flag single comes only from the one-item method, which passes a list of exactly one, so
  // front() has an item to return.
  auto call =
      single ? lockers.ClaimLockerItemWithResults(items.front()) : lockers.ClaimLockerItemsWithResults(items);
  co_await call->Call();
  // A transport error, an error in the envelope and a missing success are treated alike: counted,
  // shown to the player and left without a result.
  if (call->IsError || call->Response.Error || !call->Response.Success) {
    ++_failedClaims;
    ShowClaimLockerError();
    co_return;
  }
  // One item is judged by its kind; a batch drops the wallet and the pack list without looking at
  // its items.
  if (single) {
    SelectivelyInvalidateInventory(items.front());
  } else {
    InvalidateAllInventory();
  }
  result(call->Response.Payload);
}

MetaViewModel::RequestPtr<std::optional<InventoryViewModel::LockerList>>
InventoryViewModel::ClaimItemsAndReturnItems(LockerItem item, LockerType lockerType) {
  return StartRequest<std::optional<LockerList>>(
      [this, item = std::move(item), lockerType](Request<std::optional<LockerList>>::Setter r) {
        return ClaimAndList(item, lockerType, std::move(r));
      });
}

engine::Routine InventoryViewModel::ClaimAndList(LockerItem item, LockerType type,
                                                 Request<std::optional<LockerList>>::Setter result) {
  co_await Tolvar::App::IsDoneStartingChildren();
  auto claim = _lockerService->ClaimLockerItem(item);
  co_await claim->Call();
  if (claim->IsError) co_return;
  // Asked for only after the claim has returned, so the listing shows the locker as the claim left
  // it.
  auto list = _lockerService->GetLocker(type);
  co_await list->Call();
  if (list->IsError || !list->Response.Success) co_return;
  result(list->Response.Payload);
}

void InventoryViewModel::ShowClaimLockerError() {
  ++_claimErrorsShown;
  ShowError(ErrorInfo(GameConstants::ErrorAnimal::Crab, "Rewards",
                      Localization::GetLocalizedString(LocLockerClaimFailed), ""));
}

// ---- invalidation ----

void InventoryViewModel::InvalidatePlayerInventory() {
  // Dropped before the event, so a listener that asks for the wallet from inside it starts a new
  // request instead of getting the old one.
  _userData.reset();
  PlayerInventoryUpdated();
}

void InventoryViewModel::InvalidateCollectionInventory() {
  _packsInLocker.reset();
  CollectionInventoryUpdated();
}

void InventoryViewModel::InvalidateAllInventory() {
  InvalidatePlayerInventory();
  InvalidateCollectionInventory();
}

void InventoryViewModel::CraftingDonationMade() {
  InvalidatePlayerInventory();
  OnCraftingDonationMade();
}

void InventoryViewModel::SelectivelyInvalidateInventory(const LockerItem& item) {
  SelectivelyInvalidateInventory(LockerList{item});
}

// Collects flags over all the items and acts on them after the loop, so each part is invalidated
// at most once for a claim. A currency item together with a single card sets currency, influence
// and other: the influence is dropped once, and the wallet and the pack list once each.
void InventoryViewModel::SelectivelyInvalidateInventory(const LockerList& items) {
  bool influence = false, forge = false, currency = false, other = false;
  for (const LockerItem& item : items) {
    const std::string& kind = item.Sku.UiAsset;
    // Sets no flag, so a claim of league chests alone invalidates nothing here.
    if (kind == "LeagueChestSkuAsset") continue;
    if (kind == "SingleCardSkuAsset" || kind == "UnopenedPackSkuAsset") {
      influence = other = true;
    } else if (kind == "RevealedCardSkuAsset") {
      influence = forge = other = true;
    } else if (kind == "CurrencySkuAsset") {
      currency = true;
      // WRBucks affect the influence as well; other currencies touch the wallet alone.
      if (Scripts::Rewards::SkuInfoAggregate::GetStringPropertyFromMeta("CurrencyType", &item.Sku, "") ==
          "WRBucks")
        influence = true;
    } else {
      // Kinds not named above end up here, so an unknown item drops both the wallet and the pack
      // list rather than leaving one stale.
      other = true;
    }
  }
  // Checked and not waited for, since this is no routine; if no influence view model is there yet,
  // it is passed over.
  if (influence && _influenceViewModel->HasValue()) {
    if (engine::Ref<InfluenceViewModel> vm = _influenceViewModel->Value()) vm->InvalidateInfluence();
  }
  if (forge) UpdateForge();
  // With other set, the wallet is dropped just below; doing it here too would raise its event
  // twice.
  if (currency && !other) InvalidatePlayerInventory();
  if (other) {
    InvalidatePlayerInventory();
    InvalidateCollectionInventory();
  }
}

// ---- purchases ----

void InventoryViewModel::AddPurchaseHandler(const void* owner, PurchaseHandler handler) {
  _onPurchaseHandlers.emplace_back(owner, std::move(handler));
}

void InventoryViewModel::RemovePurchaseHandler(const void* owner) {
  // The owner pointer is only compared, never followed, and one call removes all the handlers
  // added under it.
  std::erase_if(_onPurchaseHandlers, [owner](const auto& h) { return h.first == owner; });
}

MetaViewModel::RequestPtr<InventoryViewModel::MultiSourceError> InventoryViewModel::PurchaseSku(
    std::string skuId, std::optional<CurrencyType> currencyType) {
  return StartRequest<MultiSourceError>(
      [this, skuId = std::move(skuId), currencyType](Request<MultiSourceError>::Setter r) {
        return Purchase(skuId, currencyType, std::move(r));
      });
}

engine::Routine InventoryViewModel::Purchase(std::string skuId, std::optional<CurrencyType> currencyType,
                                             Request<MultiSourceError>::Setter result) {
  co_await Tolvar::App::IsDoneStartingChildren();
  // Shared with the error callback, so that the callback has a place to write to that does not
  // depend on this routine's own variables.
  auto reported = std::make_shared<std::optional<MirelleApiError>>();
  auto call = _storeService->PurchaseSku(skuId, currencyType,
                                         [reported](const MirelleApiError& error) { *reported = error; });
  co_await call->Call();
  MultiSourceError outcome;
  // The code comes from the reply's envelope and the message from the callback, so an outcome may
  // carry one, both or neither.
  if (!call->IsError && call->Response.Error) outcome.ErrorCode = call->Response.Error->ErrorCode;
  if (*reported) outcome.ServerMessage = (*reported)->Message;
  // Only a call that went through with a successful envelope is a purchase:
  // a transport failure, a 5xx or a time-out is not.
  outcome.Succeeded = !call->IsError && call->Response.Success;
  if (!outcome.Succeeded) {
    // The gateway may have charged although the reply was lost or refused:
    // the wallet is read again before a screen shows a balance.
    InvalidatePlayerInventory();
    result(outcome);
    ShowError(ErrorInfo(GameConstants::ErrorAnimal::Crab, "Store", "purchaseSkuError",
                        LocalizedOrEmpty("purchaseSkuError")));
    co_return;
  }
  InvalidatePlayerInventory();
  OnPurchaseUpdated();
  const auto handlers = _onPurchaseHandlers;  // a copy: a handler may remove itself
  // The handlers run one after another, each request finished before the next handler is called; a
  // null request means there is nothing to wait for.
  for (const auto& [owner, handler] : handlers) {
    std::shared_ptr<AsyncRequest<bool>> request = handler();
    if (!request) continue;
    co_await engine::EnumPtr(request);
    (void)request->Result();  // a faulted handler fails the purchase request
  }
  // Set last, so a successful purchase is reported only when the handlers' requests are through.
  result(outcome);
}

std::optional<std::string> InventoryViewModel::TryGetInventoryError(ApiErrorCode errorCode) {
  // Only this code has a text of its own; nothing for the others lets GetLocalizedErrorMessage go
  // on to the server's message.
  if (errorCode != ApiErrorCode::INSUFFICIENT_FUNDS) return std::nullopt;
  return Localization::GetLocalizedString("insufficientFunds");
}

std::optional<std::string> InventoryViewModel::MultiSourceError::GetLocalizedErrorMessage() const {
  // The code wins over the message: INSUFFICIENT_FUNDS shows its own text even when the server
  // sent one. The server's message is looked up as a localization key, not shown as it is.
  if (auto text = TryGetInventoryError(ErrorCode)) return text;
  if (ServerMessage) return Localization::GetLocalizedString(*ServerMessage);
  return std::nullopt;
}

MetaViewModel::RequestPtr<bool> InventoryViewModel::RefreshStore() {
  return StartRequest<bool>([this](Request<bool>::Setter r) { return Refresh(std::move(r)); });
}

engine::Routine InventoryViewModel::Refresh(Request<bool>::Setter result) {
  co_await Tolvar::App::IsDoneStartingChildren();
  // Nothing is fetched here: the event leaves the work to its listeners, and true says only that
  // it was raised.
  OnStoreRefresh();
  result(true);
}

// ---- new store contents ----

std::string InventoryViewModel::ContentsHash(const std::string& text) {
  // The result is also saved in the player preferences, so changing this form would make saved
  // hashes differ and unchanged contents look new.
  std::string ascii;
  ascii.reserve(text.size());
  // Each UTF-8 sequence that is not ASCII stands for one character, written
  // as "?": continuation bytes add nothing.
  for (unsigned char c : text) {
    // For "Aé" the bytes are 41 C3 A9: 41 is kept, C3 starts a sequence and becomes "?", A9 is a
    // continuation and is dropped, which gives "A?".
    if (c < 0x80) {
      ascii.push_back(static_cast<char>(c));
    } else if ((c & 0xC0) != 0x80) {
      ascii.push_back('?');
    }
  }
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  EVP_Digest(ascii.data(), ascii.size(), digest, &length, EVP_md5(), nullptr);
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (unsigned int i = 0; i < length; ++i) {
    // High half first, so the byte 0x3F becomes "3F"; the 16 bytes of an MD5 digest make 32
    // characters.
    out.push_back(kHex[digest[i] >> 4]);
    out.push_back(kHex[digest[i] & 0xF]);
  }
  return out;
}

void InventoryViewModel::CheckNewContents(const StoreInventory& inventory, const std::string& sectionName,
                                          const char* key, std::string& memoryHash, bool& flag,
                                          engine::Event<>& event) {
  // The IDs are joined in the order of the reply, so the same items in another order count as new
  // contents.
  std::string ids;
  for (const StoreInventorySection& section : inventory.Sections) {
    if (!sectionName.empty() && section.Name != sectionName) continue;
    for (const auto& row : section.StoreSkus)
      for (const StoreSku& sku : row) ids += sku.ID;
  }
  const std::string hash = ContentsHash(ids);
  // The hash in memory is that of the last store received; the saved one is used until a first
  // store has come in.
  const std::string compare = !memoryHash.empty() ? memoryHash : PlayerPreferences::GetString(key, "");
  // Nothing to compare with counts as new. Equal contents leave the flag as it is, so a store
  // still waiting to be viewed stays marked.
  if (compare.empty() || compare != hash) {
    flag = true;
    event();
  }
  // Only the memory is updated. The preference is written when the contents are viewed, so those
  // received but never viewed are found new again after a restart.
  memoryHash = hash;
}

void InventoryViewModel::StoreReceived(const StoreInventory& inventory) {
  // The empty section name takes in all sections. The second check looks at the daily section
  // alone, with its own key, hash, flag and event, so either can be new without the other being
  // viewed.
  CheckNewContents(inventory, "", StoreHashKey, _currentStoreContentsHash, _storeHasNewContents,
                   OnStoreHasNewContents);
  CheckNewContents(inventory, kDailySection, DailyDealsHashKey, _currentDailyContentsHash,
                   _dailyHasNewContents, OnDailyHasNewContents);
}

void InventoryViewModel::StoreViewed() {
  _storeHasNewContents = false;
  // Saves the hash of the store last received, which makes exactly those contents the ones already
  // seen.
  PlayerPreferences::SetString(StoreHashKey, _currentStoreContentsHash);
  OnStoreViewed();
}

void InventoryViewModel::DailyViewed() {
  _dailyHasNewContents = false;
  PlayerPreferences::SetString(DailyDealsHashKey, _currentDailyContentsHash);
  OnDailyViewed();
}

}  // namespace Corvane
