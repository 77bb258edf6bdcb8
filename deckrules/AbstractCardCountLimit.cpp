/*
 * Counts the copies that the inclusion predicate accepts and lets one predicate judge the whole
 * deck and another judge an addition. Both paths share one count kept in the summary, and a
 * failure is reported for the deck, not for single cards.
 */
#include "deckrules/AbstractCardCountLimit.h"

namespace DeckValidator::Rules {

AbstractCardCountLimit::AbstractCardCountLimit(std::string invalidReason,
    WayriderCardPredicate cardInclusionPredicate, CountPredicate validatePredicate, CountPredicate canAddPredicate)
    : _invalidReason(std::move(invalidReason))
    , _cardInclusionPredicate(std::move(cardInclusionPredicate))
    , _validatePredicate(std::move(validatePredicate))
    , _canAddPredicate(std::move(canAddPredicate))
{
}

std::int32_t AbstractCardCountLimit::GetCardCount(const DeckSummary& summary) const
{
    // This figure occupies slot 0 of the rule's keys; a subclass that keeps another figure needs a
    // different slot.
    return summary.GetOrCompute<std::int32_t>(DerivedKey(), [&] {
        std::int32_t count = 0;
        for (const auto& copy : summary.CardsInDeck()) {
            if (Counts(summary, copy.Card())) {
                ++count;
            }
        }
        return count;
    });
}

ValidationResult AbstractCardCountLimit::Validate(const DeckSummary& summary) const
{
    if (_validatePredicate(GetCardCount(summary))) {
        return ValidationResult::ForValid();
    }
    return ValidationResult::ForInvalid(_invalidReason);
}

ValidationResult AbstractCardCountLimit::CanAdd(
    const DeckSummary& summary, const MirelleCommon::Models::CardVariationEntity& cardToAdd) const
{
    // The inclusion test comes first, so a card outside the count passes even when the deck is
    // already at its limit.
    if (!Counts(summary, cardToAdd.Card()) || _canAddPredicate(GetCardCount(summary))) {
        return ValidationResult::ForValid();
    }
    return ValidationResult::ForInvalid(_invalidReason);
}

} // namespace DeckValidator::Rules
