#pragma once

#include <cstddef>
#include <functional>
#include <string>

#include <boost/describe/class.hpp>

#include "deckrules/Guid.h"
#include "decks/ICardVariantData.h"
#include "platform/json/JsonSpec.h"
#include "platform/json/JsonTraits.h"

namespace Corvane {

// A card with one of its finishes, as the client passes it around; a value.
// Wire form: {"cardId": "...", "variationId": "..."}; the variation is never
// null (a null given to the constructor becomes "").
//
// Equality holds only between CardVariations with equal texts; VariantEquals
// compares with any kind of card entry by id and variant.
class CardVariation : public ICardVariantData {
 public:
  std::string CardId;
  std::string VariationId;

  CardVariation() = default;
  CardVariation(std::string cardId, const char* variant)
      : CardId(std::move(cardId)), VariationId(variant ? variant : "") {}
  CardVariation(std::string cardId, std::string variant)
      : CardId(std::move(cardId)), VariationId(std::move(variant)) {}

  std::string Id() const override { return CardId; }
  std::string Variant() const override { return VariationId; }
  int32_t Count() const override { return 1; }

  // CardId as a GUID; throws std::invalid_argument for a malformed id.
  MirelleCommon::Guid CardGuid() const { return MirelleCommon::Guid::Parse(CardId); }

  bool VariantEquals(const ICardVariantData* other) const {
    return other && other->Id() == CardId && other->Variant() == VariationId;
  }

  friend bool operator==(const CardVariation& a, const CardVariation& b) {
    return a.CardId == b.CardId && a.VariationId == b.VariationId;
  }

  // The hash of the two texts one after the other.
  std::size_t GetHashCode() const { return std::hash<std::string>{}(CardId + VariationId); }

  BOOST_DESCRIBE_CLASS(CardVariation, (), (CardId, VariationId), (), ())
};

CORVANE_JSON(CardVariation, CamelCase | CaseInsensitive)

// Reads {"cardId", "variationId"} (names in any case); a null or absent
// variation reads as "", as the constructor makes it.
void tag_invoke(platform::json::ReadTag<CardVariation>, const boost::json::value& v, CardVariation& out,
                const platform::json::ReadOptions& options);

}  // namespace Corvane

template <>
struct std::hash<Corvane::CardVariation> {
  std::size_t operator()(const Corvane::CardVariation& v) const noexcept { return v.GetHashCode(); }
};

PLATFORM_JSON_EXTERN(Corvane::CardVariation);
