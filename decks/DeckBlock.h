#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <boost/describe/class.hpp>

#include "common/CardColors.h"
#include "decks/DeckCard.h"
#include "decks/ICardVariantData.h"
#include "platform/json/JsonSpec.h"

namespace Corvane::Net {

// A deck of the deck feed: the hero, the land whose art backs the deck, the
// cards and one colour per card entry. Members travel under their own names.
struct Deck {
  std::string WayRiderId;
  DeckCard Land;
  std::vector<DeckCard> Cards;
  std::vector<SharedConstants::Color> CardColors;
};
BOOST_DESCRIBE_STRUCT(Deck, (), (WayRiderId, Land, Cards, CardColors))
CORVANE_JSON(Deck, CaseInsensitive, (CardColors, AnyInteger))

// One deck-feed entry. HighlightedCards are card ids, most important first;
// Description may be null.
struct DeckBlock {
  std::string DeckBlockId;
  std::string Name;
  std::optional<std::string> Description;
  std::vector<std::string> HighlightedCards;
  ::Corvane::Net::Deck Deck;
};
BOOST_DESCRIBE_STRUCT(DeckBlock, (), (DeckBlockId, Name, Description, HighlightedCards, Deck))
CORVANE_JSON(DeckBlock, CaseInsensitive)

// A card entry of a run-based event's deck: {"cardId", "count",
// "variationId"}.
class DeckCardInventory : public ICardVariantData {
 public:
  std::string CardId;
  int32_t CardCount = 0;
  std::string VariationId;

  std::string Id() const override { return CardId; }
  std::string Variant() const override { return VariationId; }
  int32_t Count() const override { return CardCount; }

  BOOST_DESCRIBE_CLASS(DeckCardInventory, (), (CardId, CardCount, VariationId), (), ())
};
CORVANE_JSON(DeckCardInventory, CamelCase | CaseInsensitive, (CardCount, Name("count")))

}  // namespace Corvane::Net

PLATFORM_JSON_EXTERN(Corvane::Net::Deck);
PLATFORM_JSON_EXTERN(Corvane::Net::DeckBlock);
PLATFORM_JSON_EXTERN(Corvane::Net::DeckCardInventory);
