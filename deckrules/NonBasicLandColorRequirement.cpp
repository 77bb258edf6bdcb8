/*
 * Holds non-basic lands to the hero's colours by giving the shared colour requirement a land
 * filter and a subset test. The hero's set is the filter: a U land suits a W | U hero, but a W | U
 * land does not suit a W hero.
 */
#include "deckrules/NonBasicLandColorRequirement.h"

#include "deckrules/ColorUtils.h"
#include "deckrules/ReasonCodes.h"

namespace DeckValidator::Rules {

using MirelleCommon::Models::CardEntity;
using MirelleCommon::Models::ColorSet;
using MirelleCommon::Models::ColorUtils;

NonBasicLandColorRequirement::NonBasicLandColorRequirement()
    : CardColorRequirement([](const CardEntity& card) { return card.IsNonBasicLand(); },
        [](const ColorSet& wayrider, const ColorSet& card) { return ColorUtils::IsWithinFilter(wayrider, card); },
        ReasonCodes::IllegalLandCard)
{
}

} // namespace DeckValidator::Rules
