/*
 * Applies the shared copy limit to cards whose Legendary flag is off, keeping the base class's
 * check for adding.
 */
#include "deckrules/NonLegendaryCardCopyLimit.h"

#include "deckrules/ReasonCodes.h"

namespace DeckValidator::Rules {

NonLegendaryCardCopyLimit::NonLegendaryCardCopyLimit(std::int32_t maxCopies)
    : CardCopyLimit(maxCopies, ReasonCodes::TooManyDupes,
        [](const MirelleCommon::Models::CardEntity& card) { return !card.Legendary; })
{
}

} // namespace DeckValidator::Rules
