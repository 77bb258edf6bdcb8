/*
 * Turns deck shares and copies into the records that are reported or sent through chat, and turns
 * received chat text back into a deck. Encode and Decode are inverse steps over the same JSON
 * form, and ToCreateDeckResponse then makes a decoded record displayable. Decode answers bad input
 * with an empty result, so callers test the optional instead of catching.
 */
#include "decks/DeckShare.h"

#include <exception>

#include "common/EncodingUtils.h"
#include "decks/DeckEncoder.h"
#include "engine/math/Guid.h"
#include "platform/json/Json.h"

namespace Corvane {

std::string ShareTypeText(DeckShareType type) {
  switch (type) {
    case DeckShareType::Team:
      return "Team";
    case DeckShareType::ExternalLink:
      return "ExternalLink";
    case DeckShareType::DeckFeed:
      return "DeckFeed";
  }
  // A value outside the enum becomes its number, so 7 gives "7" and the report still has text.
  return std::to_string(static_cast<int32_t>(type));
}

std::string CopyResultText(DeckCopyResult result) {
  switch (result) {
    case DeckCopyResult::Success:
      return "Success";
    case DeckCopyResult::MissingWayrider:
      return "MissingWayrider";
    case DeckCopyResult::NoAvailableSlot:
      return "NoAvailableSlot";
  }
  return std::to_string(static_cast<int32_t>(result));
}

// At most one of BlockId and ShareId is filled, chosen by type: "b1" with DeckFeed sets BlockId
// alone, and with ExternalLink neither.
DeckCopyRequest::DeckCopyRequest(DeckCopyResult result, DeckShareType type, std::string wayriderId,
                                 std::vector<CardVariation> cards, const std::optional<std::string>& id)
    : CopyResult(CopyResultText(result)),
      CopyType(ShareTypeText(type)),
      BlockId(type == DeckShareType::DeckFeed ? id : std::nullopt),
      DeckInfo{std::move(wayriderId), std::move(cards)},
      ShareId(type == DeckShareType::Team ? id : std::nullopt) {}

ChatSharedDeck ChatSharedDeck::Create() {
  ChatSharedDeck deck;
  deck.ShareId = engine::Guid::NewGuid().ToString();
  return deck;
}

std::string ChatSharedDeck::Encode() const {
  return Scripts::Util::EncodingUtils::SerializeZipAndEncode(*this);
}

std::optional<ChatSharedDeck> ChatSharedDeck::Decode(std::string_view encoded) {
  try {
    auto deck = Scripts::Util::EncodingUtils::DecodeUnzipAndDeserialize<ChatSharedDeck>(encoded);
    // Each list is checked separately, since the text may hold lists of different lengths; one
    // over the limit is enough to refuse.
    if (deck.Cards.size() > DeckEncoder::MaxCardIds || deck.CardVariations.size() > DeckEncoder::MaxCardIds)
      return std::nullopt;
    return deck;
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

// ShareId and CostToCount are not carried over.
CreateDeckResponse ChatSharedDeck::ToCreateDeckResponse() const {
  CreateDeckResponse deck;
  deck.WayriderId = WayriderId;
  deck.Name = Name;
  deck.Cards = Cards;
  deck.CardVariations = CardVariations;
  deck.Colors = DeckColors;
  return deck;
}

}  // namespace Corvane

PLATFORM_JSON_INSTANTIATE(Corvane::DeckShareInfo);
PLATFORM_JSON_INSTANTIATE(Corvane::DeckShareRequest);
PLATFORM_JSON_INSTANTIATE(Corvane::DeckCopyRequest);
PLATFORM_JSON_INSTANTIATE(Corvane::ChatSharedDeck);
