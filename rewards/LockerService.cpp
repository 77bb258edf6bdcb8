/*
 * Builds the POST calls for listing lockers and claiming them, and returns them to the caller
 * unstarted. The public methods turn lockers or locker types into a request body and hand it to
 * Post with a gateway path. Post fixes the method, the JSON writer and the ApiResponse envelope,
 * so the methods differ in path, body and payload type.
 */
#include "rewards/LockerService.h"

#include "net/MirelleWebManager.h"
#include "net/webmanager/RequestWriters.h"

namespace Corvane {

namespace {

// T is the payload inside the envelope. The path is passed as a GatewayConfig member function, so
// the request builder, not this helper, looks it up.
template <class T, class Body>
LockerService::Call<T> Post(MirelleWebManager& manager, std::string (GatewayConfig::*path)() const,
                            Body body) {
  return manager.MirelleWebCall<ApiResponse<T>>(
      manager.GetRequestBuilder(path, Tolvar::WebManager::Method::POST),
      std::make_shared<Tolvar::WebManager::JsonRequestWriter>(std::move(body)));
}

// Keeps the order and any duplicates of the items. An empty list gives a request without ids,
// which is still posted.
ClaimLockerItemsRequest IdsOf(const std::vector<LockerItem>& items) {
  ClaimLockerItemsRequest request;
  for (const LockerItem& item : items) request.Ids.push_back(item.LockerId);
  return request;
}

}  // namespace

LockerService::Call<std::vector<LockerItem>> LockerService::GetLocker(GameConstants::LockerType type) {
  return GetLocker(std::vector<GameConstants::LockerType>{type});
}

LockerService::Call<std::vector<LockerItem>> LockerService::GetLocker(
    const std::vector<GameConstants::LockerType>& types) {
  GetLockersByTypeRequest request;
  for (GameConstants::LockerType type : types) request.Types.push_back(LockerTypeName(type));
  return Post<std::vector<LockerItem>>(*_webManager, &GatewayConfig::LockerGetLockersByType, request);
}

// Posts to the same route as ClaimLockerItemWithResults, but leaves the payload as untyped JSON.
LockerService::Call<boost::json::value> LockerService::ClaimLockerItem(const LockerItem& item) {
  return Post<boost::json::value>(*_webManager, &GatewayConfig::LockerClaimLocker, IdRequest{item.LockerId});
}

LockerService::Call<ClaimLockerResponse> LockerService::ClaimLockerItemWithResults(const LockerItem& item) {
  return Post<ClaimLockerResponse>(*_webManager, &GatewayConfig::LockerClaimLocker, IdRequest{item.LockerId});
}

LockerService::Call<boost::json::value> LockerService::ClaimLockerItems(
    const std::vector<LockerItem>& items) {
  return Post<boost::json::value>(*_webManager, &GatewayConfig::LockerClaimLockers, IdsOf(items));
}

LockerService::Call<ClaimLockerResponse> LockerService::ClaimLockerItemsWithResults(
    const std::vector<LockerItem>& items) {
  return Post<ClaimLockerResponse>(*_webManager, &GatewayConfig::LockerClaimLockers, IdsOf(items));
}

}  // namespace Corvane
