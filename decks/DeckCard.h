#pragma once

#include <cstdint>
#include <string>

#include <boost/describe/class.hpp>

#include "decks/ICardVariantData.h"
#include "platform/json/JsonSpec.h"

namespace Corvane {

// One entry of a stored deck: a card, its finish and the copies of both.
// Wire form: {"cardId", "variationId", "count"}. The entry reads through
// ICardVariantData (Id, Variant, Count); its fields are the stored values.
// Entries compare by identity, as the deck lists hold them.
class DeckCard : public ICardVariantData {
 public:
  std::string CardId;
  std::string VariationId;
  int32_t CardCount = 0;

  DeckCard() = default;
  DeckCard(std::string cardId, std::string variationId, int32_t count)
      : CardId(std::move(cardId)), VariationId(std::move(variationId)), CardCount(count) {}
  explicit DeckCard(const ICardVariantData& source) : DeckCard(source, source.Count()) {}
  DeckCard(const ICardVariantData& source, int32_t count)
      : CardId(source.Id()), VariationId(source.Variant()), CardCount(count) {}

  // No deck the rules allow holds this many copies of one entry. Lists that
  // spread an entry into its copies read Count(), which stops here, so a
  // stored or served count in the billions makes a deck too big to be legal,
  // not one that takes all the memory there is.
  static constexpr int32_t kMostCopiesCounted = 99;

  std::string Id() const override { return CardId; }
  std::string Variant() const override { return VariationId; }
  // The stored count, from 0 to kMostCopiesCounted.
  int32_t Count() const override {
    return CardCount < 0 ? 0 : CardCount > kMostCopiesCounted ? kMostCopiesCounted : CardCount;
  }

  BOOST_DESCRIBE_CLASS(DeckCard, (), (CardId, VariationId, CardCount), (), ())
};

CORVANE_JSON(DeckCard, CamelCase | CaseInsensitive, (CardCount, Name("count")))

}  // namespace Corvane

PLATFORM_JSON_EXTERN(Corvane::DeckCard);
