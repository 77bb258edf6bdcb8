#pragma once

#include <memory>
#include <string>
#include <vector>

#include <boost/json/value.hpp>

#include "decks/DeckFeedGetResponse.h"
#include "net/FeatureServiceBase.h"

namespace Corvane::Net {

// Gateway operations of the deck feed; the game web manager owns one. Both
// are POSTs to the full address of their path key, answered with the
// envelope; calls come back unstarted for the caller to run.
class DeckFeedService : public FeatureServiceBase {
 public:
  using FeatureServiceBase::FeatureServiceBase;

  // The addresses are the path keys' own.
  std::string GetBaseUri(MirelleWebManager&) override { return ""; }

  // "get_feed_for_player_v2.0", no body.
  std::shared_ptr<Tolvar::WebManager::WebCall<ApiResponse<DeckFeedGetResponse>>> GetDeckFeed();
  // "mark_decks_viewed_v2.0" with {"ids": deckIds}.
  std::shared_ptr<Tolvar::WebManager::WebCall<ApiResponse<boost::json::value>>> MarkDecksAsViewed(
      const std::vector<std::string>& deckIds);
};

}  // namespace Corvane::Net
