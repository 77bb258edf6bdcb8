/*
 * Applies a subclass's card test and collects the failures in a result that starts out valid. With
 * no failing card, or an empty deck, it stays valid.
 */
#include "deckrules/AbstractCardRequirement.h"

namespace DeckValidator::Rules {

AbstractCardRequirement::AbstractCardRequirement(std::string invalidReason)
    : _invalidReason(std::move(invalidReason))
{
}

ValidationResult AbstractCardRequirement::Validate(const DeckSummary& summary) const
{
    ValidationResult result = ValidationResult::ForValid();
    // The walk goes on after a failure, so the result names every failing finish, not just the
    // first.
    for (const auto& copy : summary.CardsInDeck()) {
        if (FailsInDeck(summary, copy)) {
            result.AddCardInvalidReason(copy.CardVariation(), _invalidReason);
        }
    }
    return result;
}

ValidationResult AbstractCardRequirement::CanAdd(
    const DeckSummary& summary, const MirelleCommon::Models::CardVariationEntity& cardToAdd) const
{
    ValidationResult result = ValidationResult::ForValid();
    if (FailsToAdd(summary, cardToAdd)) {
        result.AddCardInvalidReason(cardToAdd.CardVariation(), _invalidReason);
    }
    return result;
}

} // namespace DeckValidator::Rules
