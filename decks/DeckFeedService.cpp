/*
 * Builds the feed's calls from the gateway configuration, which is looked up anew for each call.
 */
#include "decks/DeckFeedService.h"

#include <stdexcept>

namespace Corvane::Net {

namespace {

// Throws when an operation is asked for, not when the service is made. The returned reference is
// good only while the caller's pointer lives, so both callers use it within a single expression.
const GatewayConfig& ConfigOf(const std::shared_ptr<const GatewayConfig>& config) {
  if (!config) throw std::logic_error("the deck feed needs the gateway configuration");
  return *config;
}

}  // namespace

std::shared_ptr<Tolvar::WebManager::WebCall<ApiResponse<DeckFeedGetResponse>>>
DeckFeedService::GetDeckFeed() {
  return MakeApiCall<DeckFeedGetResponse>(ConfigOf(_config()).DeckFeedGet());
}

std::shared_ptr<Tolvar::WebManager::WebCall<ApiResponse<boost::json::value>>>
DeckFeedService::MarkDecksAsViewed(const std::vector<std::string>& deckIds) {
  return MakeApiCall<boost::json::value>(ConfigOf(_config()).DeckFeedMarkViewed(),
                                         DeckFeedMarkReadRequest{deckIds});
}

}  // namespace Corvane::Net
