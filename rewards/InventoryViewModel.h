#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <boost/describe/class.hpp>

#include "common/DynamicRef.h"
#include "common/GameConstants.h"
#include "engine/Event.h"
#include "net/ApiErrorCode.h"
#include "net/GivenService.h"
#include "net/MetaViewModel.h"
#include "net/UserData.h"
#include "rewards/LockerItem.h"
#include "store/StoreInventory.h"

namespace Corvane {

class LeagueViewModel;
class InfluenceViewModel;
class LockerService;
class PlayerAPIService;
class StoreService;

// The shared view model of the wallet, the lockers and their claims,
// purchases in game currency and the store's new-content flags. It caches
// the wallet and the unopened packs, drops them when a claim or purchase
// may have changed them and raises the change events screens listen to.
//
// Requests are routines on this component. Listings and the plain claim
// fault on a transport failure and complete without a result (none) on a
// failed envelope; the claims with results show the claim-error dialog
// instead; a purchase completes with its outcome record. The wallet request
// stays cached (a faulted one too) until InvalidatePlayerInventory; the
// pack list is replaced when found faulted. Main thread only.
class InventoryViewModel : public MetaViewModel {
 public:
  using LockerList = std::vector<LockerItem>;
  using PurchaseHandler = std::function<std::shared_ptr<AsyncRequest<bool>>()>;

  // The services its calls go to (the player record, the lockers, the
  // store's purchases); given by whoever places this view model.
  void GivePlayerApiService(GivenService<PlayerAPIService>::Source source) {
    _playerApiService.Give(std::move(source));
  }
  void GiveLockerService(GivenService<LockerService>::Source source) {
    _lockerService.Give(std::move(source));
  }
  void GiveStoreService(GivenService<StoreService>::Source source) { _storeService.Give(std::move(source)); }

  static constexpr const char* StoreHashKey = "StoreHash";
  static constexpr const char* DailyDealsHashKey = "DailyDealsHash";
  static constexpr const char* LocLockerClaimFailed = "lockerClaimFailed";

  // The outcome of a purchase: the message of an HTTP 400 error body, if
  // any, and the envelope's error code (SENTINEL, 100, when none).
  struct MultiSourceError {
    std::optional<std::string> ServerMessage;
    ApiErrorCode ErrorCode = ApiErrorCode::SENTINEL;
    bool Succeeded = false;
    // The insufficient-funds text, else the localised ServerMessage, else none.
    std::optional<std::string> GetLocalizedErrorMessage() const;
  };

  engine::Event<> PlayerInventoryUpdated;
  engine::Event<> CollectionInventoryUpdated;
  engine::Event<> UpdateForge;
  engine::Event<> OnPurchaseUpdated;
  engine::Event<> OnStoreRefresh;
  engine::Event<> OnStoreViewed;
  engine::Event<> OnDailyViewed;
  engine::Event<> OnStoreHasNewContents;
  engine::Event<> OnDailyHasNewContents;
  engine::Event<> OnCraftingDonationMade;

  InventoryViewModel();

  RequestPtr<UserData> GetUserData();
  RequestPtr<std::optional<LockerList>> GetPacksInLocker();
  RequestPtr<std::optional<LockerList>> GetLockerItems(GameConstants::LockerType lockerType);
  RequestPtr<std::optional<LockerList>> GetLockerItems(std::vector<GameConstants::LockerType> lockerTypes);
  // True once the gateway accepted the claim.
  // Claims that failed (at transport level or by the envelope) since the
  // view model was made, and how many of them raised the claim-error
  // dialog; a sequence that claims compares them before and after.
  int32_t FailedClaims() const { return _failedClaims; }
  int32_t ClaimErrorsShown() const { return _claimErrorsShown; }
  // The claim-error message on the error modal (kind Crab, "lockerClaimFailed").
  void ShowClaimLockerError();

  RequestPtr<bool> ClaimLockerItem(LockerItem item);
  RequestPtr<bool> ClaimLockerItems(LockerList items);
  RequestPtr<std::optional<ClaimLockerResponse>> ClaimLockerItemAndReturnResults(LockerItem item);
  RequestPtr<std::optional<ClaimLockerResponse>> ClaimLockerItemsAndReturnResults(LockerList items);
  RequestPtr<std::optional<LockerList>> ClaimItemsAndReturnItems(LockerItem item,
                                                                 GameConstants::LockerType lockerType);
  RequestPtr<MultiSourceError> PurchaseSku(std::string skuId, std::optional<CurrencyType> currencyType);
  RequestPtr<bool> RefreshStore();

  void StoreReceived(const StoreInventory& inventory);
  void StoreViewed();
  void DailyViewed();
  bool StoreHasNewContents() const { return _storeHasNewContents; }
  bool DailyHasNewContents() const { return _dailyHasNewContents; }

  void InvalidatePlayerInventory();
  void InvalidateCollectionInventory();
  void InvalidateAllInventory();
  void InvalidateForge() { UpdateForge(); }
  void SelectivelyInvalidateInventory(const LockerItem& item);
  void SelectivelyInvalidateInventory(const LockerList& items);
  void TeamCreated() { InvalidatePlayerInventory(); }
  void CraftingDonationMade();

  // Handlers run one after another after each successful purchase, in the
  // order they were added; a handler is removed by its owner.
  void AddPurchaseHandler(const void* owner, PurchaseHandler handler);
  void RemovePurchaseHandler(const void* owner);

  // "insufficientFunds" (localised) for INSUFFICIENT_FUNDS; none otherwise.
  static std::optional<std::string> TryGetInventoryError(ApiErrorCode errorCode);
  // MD5 of the text's ASCII bytes (others as "?"), 32 upper-case hex digits.
  static std::string ContentsHash(const std::string& text);

 private:
  engine::Routine FetchUserData(Request<UserData>::Setter result);
  engine::Routine ListLockers(std::vector<GameConstants::LockerType> types, bool refreshChests,
                              Request<std::optional<LockerList>>::Setter result);
  engine::Routine InvalidateLeagueChests(std::vector<GameConstants::LockerType> lockerType,
                                         LockerList lockerItems);
  engine::Routine Claim(LockerItem item, Request<bool>::Setter result);
  engine::Routine ClaimMany(LockerList items, Request<bool>::Setter result);
  engine::Routine ClaimWithResults(LockerList items, bool single,
                                   Request<std::optional<ClaimLockerResponse>>::Setter result);
  engine::Routine ClaimAndList(LockerItem item, GameConstants::LockerType type,
                               Request<std::optional<LockerList>>::Setter result);
  engine::Routine Purchase(std::string skuId, std::optional<CurrencyType> currencyType,
                           Request<MultiSourceError>::Setter result);
  engine::Routine Refresh(Request<bool>::Setter result);
  // Raises the claim-error dialog.
  int32_t _failedClaims = 0;
  int32_t _claimErrorsShown = 0;
  void CheckNewContents(const StoreInventory& inventory, const std::string& sectionName, const char* key,
                        std::string& memoryHash, bool& flag, engine::Event<>& event);

  bool _storeHasNewContents = false;
  bool _dailyHasNewContents = false;
  std::string _currentStoreContentsHash;
  std::string _currentDailyContentsHash;
  std::vector<std::pair<const void*, PurchaseHandler>> _onPurchaseHandlers;
  std::shared_ptr<DynamicRef<LeagueViewModel>> _leagueViewModel;
  std::shared_ptr<DynamicRef<InfluenceViewModel>> _influenceViewModel;
  RequestPtr<UserData> _userData;
  RequestPtr<std::optional<LockerList>> _packsInLocker;
  GivenService<PlayerAPIService> _playerApiService{"player service"};
  GivenService<LockerService> _lockerService{"locker service"};
  GivenService<StoreService> _storeService{"store service"};
};

BOOST_DESCRIBE_STRUCT(InventoryViewModel, (MetaViewModel), ())

}  // namespace Corvane
