#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <boost/describe/class.hpp>
#include <boost/describe/enum.hpp>

#include "decks/CardVariation.h"
#include "platform/json/JsonSpec.h"

namespace Corvane {

// Where a received deck came from.
enum class DeckShareType : int32_t { Team = 0, ExternalLink = 1, DeckFeed = 2 };
BOOST_DESCRIBE_ENUM(DeckShareType, Team, ExternalLink, DeckFeed)

// The body of a deck creation and of a deck-link request. Cards holds one
// card id per copy, CardVariations one pair per copy. Source says where the
// deck came from ("Organic", "SuggestADeck", "TeamShare", "External",
// "DeckFeed"); null when not given.
struct NewDeck {
  std::vector<std::string> Cards;
  std::optional<std::string> Source;
  std::string Name;
  std::string WayriderId;
  std::vector<CardVariation> CardVariations;

  NewDeck() = default;
  NewDeck(std::string name, std::string wayriderId, std::vector<std::string> cards,
          std::vector<CardVariation> cardVariations, std::optional<std::string> source = std::nullopt)
      : Cards(std::move(cards)),
        Source(std::move(source)),
        Name(std::move(name)),
        WayriderId(std::move(wayriderId)),
        CardVariations(std::move(cardVariations)) {}
  // The source text of a share type: "TeamShare", "External", "DeckFeed";
  // none for any other value.
  NewDeck(std::string name, std::string wayriderId, std::vector<std::string> cards,
          std::vector<CardVariation> cardVariations, DeckShareType source)
      : NewDeck(std::move(name), std::move(wayriderId), std::move(cards), std::move(cardVariations),
                SourceOf(source)) {}

  static std::optional<std::string> SourceOf(DeckShareType type);
};
BOOST_DESCRIBE_STRUCT(NewDeck, (), (Cards, Source, Name, WayriderId, CardVariations))
CORVANE_JSON(NewDeck, CamelCase | CaseInsensitive)

// The body of a deck update. The id travels in the request path, never in
// the body.
struct EditDeck {
  std::vector<std::string> Cards;
  std::string Id;
  std::string Name;
  std::vector<CardVariation> CardVariations;

  EditDeck() = default;
  EditDeck(std::vector<std::string> cards, std::string id, std::string name,
           std::vector<CardVariation> cardVariations)
      : Cards(std::move(cards)),
        Id(std::move(id)),
        Name(std::move(name)),
        CardVariations(std::move(cardVariations)) {}
};
BOOST_DESCRIBE_STRUCT(EditDeck, (), (Cards, Id, Name, CardVariations))
CORVANE_JSON(EditDeck, CamelCase | CaseInsensitive, (Id, Skip))

}  // namespace Corvane

PLATFORM_JSON_EXTERN(Corvane::NewDeck);
PLATFORM_JSON_EXTERN(Corvane::EditDeck);
