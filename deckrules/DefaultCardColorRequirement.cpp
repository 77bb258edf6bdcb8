/*
 * Narrows the general colour check to one comparison, the hero's colours against the card's. The
 * constructor without arguments delegates with a predicate that skips lands, so land colours are
 * left to other rules.
 */
#include "deckrules/DefaultCardColorRequirement.h"

#include "deckrules/ColorUtils.h"
#include "deckrules/ReasonCodes.h"

namespace DeckValidator::Rules {

using MirelleCommon::Models::CardEntity;
using MirelleCommon::Models::ColorSet;
using MirelleCommon::Models::ColorUtils;

DefaultCardColorRequirement::DefaultCardColorRequirement()
    : DefaultCardColorRequirement([](const CardEntity& card) { return !card.IsLand(); })
{
}

DefaultCardColorRequirement::DefaultCardColorRequirement(CardPredicate cardInclusionPredicate)
    : CardColorRequirement(std::move(cardInclusionPredicate),
        [](const ColorSet& wayrider, const ColorSet& card) { return ColorUtils::IsWithinFilter(wayrider, card); },
        ReasonCodes::TooManySplashColors)
{
}

} // namespace DeckValidator::Rules
