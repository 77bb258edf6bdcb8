/*
 * Looks for a class skill in the deck before applying the plain maximum to an offered one.
 */
#include "deckrules/CardCountWithClassCardsMaxLimit.h"

#include <algorithm>

namespace DeckValidator::Rules {

ValidationResult CardCountWithClassCardsMaxLimit::CanAdd(
    const DeckSummary& summary, const MirelleCommon::Models::CardVariationEntity& cardToAdd) const
{
    if (cardToAdd.Card().IsClassSkill()) {
        // The answer is kept in the summary under this key for later offers.
        bool deckHasClassSkill = summary.GetOrCompute<bool>(DerivedKey(1), [&] {
            const auto& deck = summary.CardsInDeck();
            return std::any_of(deck.begin(), deck.end(), [](const auto& copy) { return copy.Card().IsClassSkill(); });
        });
        // At 30 of 30, a second class skill passes but a first is refused.
        if (deckHasClassSkill) {
            return ValidationResult::ForValid();
        }
    }
    return CardCountMaxLimit::CanAdd(summary, cardToAdd);
}

} // namespace DeckValidator::Rules
