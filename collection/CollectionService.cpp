/*
 * Sends the card queries and the mark-as-seen call to the gateway. Each method picks a path getter
 * and a body, and Post turns them into a typed web call whose reply is wrapped in ApiResponse.
 */
#include "collection/CollectionService.h"

#include "net/MirelleWebManager.h"
#include "net/webmanager/RequestWriters.h"

namespace Corvane {

namespace {

using Tolvar::WebManager::JsonRequestWriter;

// The path is given as a pointer to a GatewayConfig getter, from which PathKey makes the key for
// the request builder. T is only the payload type; the ApiResponse wrapper is added here.
template <class T>
CollectionService::Call<T> Post(MirelleWebManager& manager, std::string (GatewayConfig::*path)() const,
                                std::shared_ptr<Tolvar::WebManager::IWebRequestWriter> body) {
  auto builder = manager.GetRequestBuilder(MirelleWebManager::PathKey(path));
  builder->Method(Tolvar::WebManager::Method::POST);
  return manager.MirelleWebCall<ApiResponse<T>>(builder, std::move(body));
}

}  // namespace

CollectionService::Call<std::vector<CollectionResponse>> CollectionService::GetCardData(
    const CollectionRequest& filter) {
  return Post<std::vector<CollectionResponse>>(
      *_webManager, &GatewayConfig::GetAllCardsWithFilter,
      std::make_shared<JsonRequestWriter>(CardFilterRequest::FromCollectionRequest(filter)));
}

CollectionService::Call<std::vector<PlayerCardResponse>> CollectionService::GetPlayerCardData(
    const CollectionRequest& filter) {
  return Post<std::vector<PlayerCardResponse>>(
      *_webManager, &GatewayConfig::GetCardsForPlayerWithFilter,
      std::make_shared<JsonRequestWriter>(CardFilterRequest::FromCollectionRequest(filter)));
}

// Uses its own path and a null body writer, rather than posting a filter with empty lists.
CollectionService::Call<std::vector<PlayerCardResponse>> CollectionService::GetPlayerCardData() {
  return Post<std::vector<PlayerCardResponse>>(*_webManager, &GatewayConfig::GetCardsForPlayer, nullptr);
}

// The ids are copied into the body, and an empty list is still posted. The reply's payload stays
// raw JSON.
CollectionService::Call<boost::json::value> CollectionService::ClearNewCardTag(
    const std::vector<std::string>& cardIds) {
  return Post<boost::json::value>(*_webManager, &GatewayConfig::MarkCardAsSeen,
                                  std::make_shared<JsonRequestWriter>(CardMarkReadRequest{cardIds}));
}

}  // namespace Corvane
