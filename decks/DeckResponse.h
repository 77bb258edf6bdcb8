#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <boost/describe/class.hpp>

#include "common/CardColors.h"
#include "decks/CardVariation.h"
#include "decks/DeckCard.h"
#include "platform/json/JsonSpec.h"

namespace Corvane {

// A stored deck as the gateway lists it. Lists the gateway leaves out or
// sends as null read as none. Locked marks a hero's starter deck (neither
// editable nor deletable); Slot and CreatedAt are the server's and not read
// here; DisplayCount and MaxCount are what the deck inspect dialog shows.
struct DeckResponse {
  std::optional<std::vector<DeckCard>> Cards;
  std::string PlayerId;  // the owner's external player id
  std::string Id;
  bool Locked = false;
  std::string WayriderId;  // hero GUID text
  DeckCard Land;
  std::string Name;
  int32_t Slot = 0;
  int32_t DisplayCount = 0;
  int32_t MaxCount = 0;
  std::optional<std::vector<SharedConstants::Color>> DeckColors;
  std::optional<uint64_t> CreatedAt;  // unit and epoch of the server
};
BOOST_DESCRIBE_STRUCT(DeckResponse, (),
                      (Cards, PlayerId, Id, Locked, WayriderId, Land, Name, Slot, DisplayCount, MaxCount,
                       DeckColors, CreatedAt))
CORVANE_JSON(DeckResponse, CamelCase | CaseInsensitive, (PlayerId, Name("ExternalPlayerId")),
             (DeckColors, Name("cardColors"), AnyInteger))

// The gateway's answer to a deck creation or edit: the deck's id.
struct DeckConfirmedResponse {
  std::string DeckId;
};
BOOST_DESCRIBE_STRUCT(DeckConfirmedResponse, (), (DeckId))
CORVANE_JSON(DeckConfirmedResponse, CamelCase | CaseInsensitive)

// A deck from outside the player's list (a deck link, a team share, a
// deck-feed entry). Cards holds one card id per copy; Name may be empty.
struct CreateDeckResponse {
  std::string WayriderId;
  std::string Name;
  std::optional<std::vector<std::string>> Cards;
  std::optional<std::vector<CardVariation>> CardVariations;
  std::optional<std::vector<SharedConstants::Color>> Colors;
};
BOOST_DESCRIBE_STRUCT(CreateDeckResponse, (), (WayriderId, Name, Cards, CardVariations, Colors))
CORVANE_JSON(CreateDeckResponse, CaseInsensitive, (WayriderId, Name("wayriderId")), (Name, Name("name")),
             (Cards, Name("cards")), (CardVariations, Name("cardVariations")), (Colors, AnyInteger))

}  // namespace Corvane

PLATFORM_JSON_EXTERN(Corvane::DeckResponse);
PLATFORM_JSON_EXTERN(Corvane::DeckConfirmedResponse);
PLATFORM_JSON_EXTERN(Corvane::CreateDeckResponse);
