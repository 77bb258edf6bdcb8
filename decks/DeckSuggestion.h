#pragma once

#include <optional>
#include <string>
#include <vector>

#include <boost/describe/class.hpp>

#include "decks/DeckCard.h"
#include "platform/json/JsonSpec.h"

namespace Corvane {

// The body of a suggested-deck request: {"id": hero id}.
struct DeckSuggestionRequest {
  std::string Id;
};
BOOST_DESCRIBE_STRUCT(DeckSuggestionRequest, (), (Id))
CORVANE_JSON(DeckSuggestionRequest, CamelCase | CaseInsensitive)

// The gateway's suggested deck of a hero.
struct DeckSuggestionResponse {
  std::string Name;
  std::string WayriderId;
  DeckCard Land;
  std::optional<std::vector<DeckCard>> Cards;
};
BOOST_DESCRIBE_STRUCT(DeckSuggestionResponse, (), (Name, WayriderId, Land, Cards))
CORVANE_JSON(DeckSuggestionResponse, CamelCase | CaseInsensitive)

}  // namespace Corvane
