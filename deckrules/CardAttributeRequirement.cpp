/*
 * Adapts a plain card predicate to the card-by-card rule. The predicate says what is allowed and
 * the base asks what fails, hence the negation.
 */
#include "deckrules/CardAttributeRequirement.h"

namespace DeckValidator::Rules {

CardAttributeRequirement::CardAttributeRequirement(std::string invalidReason, CardPredicate cardInclusionPredicate)
    : AbstractCardRequirement(std::move(invalidReason))
    , _cardInclusionPredicate(std::move(cardInclusionPredicate))
{
}

bool CardAttributeRequirement::FailsInDeck(
    const DeckSummary&, const MirelleCommon::Models::CardVariationEntity& copy) const
{
    return !_cardInclusionPredicate(copy.Card());
}

} // namespace DeckValidator::Rules
