#pragma once

#include <memory>
#include <string>
#include <vector>

#include <boost/json/value.hpp>

#include "collection/CollectionRequest.h"
#include "collection/CollectionResponse.h"
#include "net/ApiResponse.h"
#include "net/webmanager/WebCall.h"

namespace Corvane {
class MirelleWebManager;
}

namespace Corvane {

// The card collection on the gateway: card definitions and the player's
// cards, filtered or not, and mark-as-seen. Every call is a POST with the
// standard chain; it comes back unstarted and the caller reads its envelope
// (ResponseOrThrowApiResponse). No cache.
class CollectionService {
 public:
  template <class T>
  using Call = std::shared_ptr<Tolvar::WebManager::WebCall<ApiResponse<T>>>;

  explicit CollectionService(MirelleWebManager& webManager) : _webManager(&webManager) {}

  Call<std::vector<CollectionResponse>> GetCardData(const CollectionRequest& filter);
  Call<std::vector<PlayerCardResponse>> GetPlayerCardData(const CollectionRequest& filter);
  // Without a filter: no body at all.
  Call<std::vector<PlayerCardResponse>> GetPlayerCardData();
  Call<boost::json::value> ClearNewCardTag(const std::vector<std::string>& cardIds);

 protected:
  MirelleWebManager* _webManager;
};

}  // namespace Corvane
