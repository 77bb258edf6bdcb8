#pragma once

#include <optional>
#include <string>
#include <vector>

#include <boost/describe/class.hpp>

#include "decks/DeckBlock.h"
#include "platform/json/JsonSpec.h"

namespace Corvane::Net {

// The deck feed: one featured deck and the suggested decks. RefreshTime is
// when the feed expires, in milliseconds since the Unix epoch on the server
// clock; absent: it does not expire on the client.
struct DeckFeedGetResponse {
  DeckBlock FeaturedDeck;
  std::vector<DeckBlock> SuggestedDecks;
  std::optional<double> RefreshTime;
};
BOOST_DESCRIBE_STRUCT(DeckFeedGetResponse, (), (FeaturedDeck, SuggestedDecks, RefreshTime))
CORVANE_JSON(DeckFeedGetResponse, CaseInsensitive, (RefreshTime, Name("refreshAt")))

// The feed decks the player has seen: {"ids": [...]}.
struct DeckFeedMarkReadRequest {
  std::vector<std::string> DeckBlockIds;
};
BOOST_DESCRIBE_STRUCT(DeckFeedMarkReadRequest, (), (DeckBlockIds))
CORVANE_JSON(DeckFeedMarkReadRequest, AsIs, (DeckBlockIds, Name("ids")))

}  // namespace Corvane::Net

PLATFORM_JSON_EXTERN(Corvane::Net::DeckFeedGetResponse);
PLATFORM_JSON_EXTERN(Corvane::Net::DeckFeedMarkReadRequest);
