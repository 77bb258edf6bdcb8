/*
 * Turns a share type into the source text a new deck carries, and holds the JSON instantiations
 * that the header declares extern.
 */
#include "decks/NewDeck.h"
#include "platform/json/Json.h"

namespace Corvane {

std::optional<std::string> NewDeck::SourceOf(DeckShareType type) {
  switch (type) {
    case DeckShareType::Team:
      return "TeamShare";
    case DeckShareType::ExternalLink:
      return "External";
    case DeckShareType::DeckFeed:
      return "DeckFeed";
  }
  return std::nullopt;
}

}  // namespace Corvane

PLATFORM_JSON_INSTANTIATE(Corvane::NewDeck);
PLATFORM_JSON_INSTANTIATE(Corvane::EditDeck);
