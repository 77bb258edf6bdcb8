/*
 * Narrows the shared colour rule to basic lands and demands an exact colour match. For a hero of
 * two colours, a basic land of just one of them fails.
 */
#include "deckrules/BasicLandColorRequirement.h"

#include "deckrules/ColorUtils.h"
#include "deckrules/ReasonCodes.h"

namespace DeckValidator::Rules {

using MirelleCommon::Models::CardEntity;
using MirelleCommon::Models::ColorSet;
using MirelleCommon::Models::ColorUtils;

BasicLandColorRequirement::BasicLandColorRequirement()
    : CardColorRequirement([](const CardEntity& card) { return card.IsBasicLand(); },
        [](const ColorSet& wayrider, const ColorSet& card) {
            return ColorUtils::IsColorless(card) || ColorUtils::IsExactMatch(wayrider, card);
        },
        ReasonCodes::IllegalLandCard)
{
}

} // namespace DeckValidator::Rules
