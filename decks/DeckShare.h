#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <boost/describe/class.hpp>
#include <boost/describe/enum.hpp>

#include "common/CardColors.h"
#include "decks/CardVariation.h"
#include "decks/DeckResponse.h"
#include "decks/NewDeck.h"
#include "platform/json/JsonSpec.h"

namespace Corvane {

// What came of copying a received deck.
enum class DeckCopyResult : int32_t { Success = 0, MissingWayrider = 1, NoAvailableSlot = 2 };
BOOST_DESCRIBE_ENUM(DeckCopyResult, Success, MissingWayrider, NoAvailableSlot)

// The member name of a share type or copy result, as the reports write it.
std::string ShareTypeText(DeckShareType type);
std::string CopyResultText(DeckCopyResult result);

// The deck of a share or copy report: hero and cards with their finishes.
struct DeckShareInfo {
  std::string WayriderId;
  std::vector<CardVariation> CardVariations;
};
BOOST_DESCRIBE_STRUCT(DeckShareInfo, (), (WayriderId, CardVariations))
CORVANE_JSON(DeckShareInfo, CamelCase)

// Analytics report of a deck shared in the team chat.
struct DeckShareRequest {
  std::string ShareType;  // a DeckShareType member name
  std::optional<std::string> TeamId;
  DeckShareInfo DeckInfo;
  std::optional<std::string> ShareId;  // the chat share's id

  DeckShareRequest() = default;
  DeckShareRequest(DeckShareType type, std::string wayriderId, std::vector<CardVariation> cards,
                   std::optional<std::string> shareId = std::nullopt,
                   std::optional<std::string> teamId = std::nullopt)
      : ShareType(ShareTypeText(type)),
        TeamId(std::move(teamId)),
        DeckInfo{std::move(wayriderId), std::move(cards)},
        ShareId(std::move(shareId)) {}
};
BOOST_DESCRIBE_STRUCT(DeckShareRequest, (), (ShareType, TeamId, DeckInfo, ShareId))
CORVANE_JSON(DeckShareRequest, CamelCase)

// Analytics report of a received deck that was copied. The id is the deck
// feed entry's for a feed deck, the chat share's for a team deck, and
// dropped for a deck from a link or code.
struct DeckCopyRequest {
  std::string CopyResult;  // a DeckCopyResult member name
  std::string CopyType;    // a DeckShareType member name
  std::optional<std::string> BlockId;
  DeckShareInfo DeckInfo;
  std::optional<std::string> ShareId;

  DeckCopyRequest() = default;
  DeckCopyRequest(DeckCopyResult result, DeckShareType type, std::string wayriderId,
                  std::vector<CardVariation> cards, const std::optional<std::string>& id);
};
BOOST_DESCRIBE_STRUCT(DeckCopyRequest, (), (CopyResult, CopyType, BlockId, DeckInfo, ShareId))
CORVANE_JSON(DeckCopyRequest, CamelCase, (CopyResult, Name("result")), (BlockId, Name("deckBlockId")))

// A deck shared in the team chat, carried after the share command as
// Base64 of the gzip of its JSON (members under their own names, colours as
// numbers, costs as decimal keys). Each record made gets a new share id.
struct ChatSharedDeck {
  std::string WayriderId;
  std::string Name;
  std::string ShareId;
  std::vector<std::string> Cards;  // the land first, then one per deck entry
  std::vector<CardVariation> CardVariations;
  std::vector<SharedConstants::Color> DeckColors;
  std::map<int32_t, int32_t> CostToCount;

  // A record with a fresh share id (lower-case hyphenated GUID text).
  static ChatSharedDeck Create();

  // The encoded text of the record.
  std::string Encode() const;
  // The record of an encoded text, within the decoding limits and with at
  // most 100 card ids; none for anything else.
  static std::optional<ChatSharedDeck> Decode(std::string_view encoded);

  // The received deck shown for it (the colours copied).
  CreateDeckResponse ToCreateDeckResponse() const;
};
BOOST_DESCRIBE_STRUCT(ChatSharedDeck, (),
                      (WayriderId, Name, ShareId, Cards, CardVariations, DeckColors, CostToCount))
CORVANE_JSON(ChatSharedDeck, AsIs, (DeckColors, AnyInteger))

}  // namespace Corvane

PLATFORM_JSON_EXTERN(Corvane::DeckShareInfo);
PLATFORM_JSON_EXTERN(Corvane::DeckShareRequest);
PLATFORM_JSON_EXTERN(Corvane::DeckCopyRequest);
PLATFORM_JSON_EXTERN(Corvane::ChatSharedDeck);
