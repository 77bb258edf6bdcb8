/*
 * Sets up the shared colour requirement for non-basic lands with a colour test that ignores both
 * sets and answers true, whatever the hero's colours.
 */
#include "deckrules/LiomaLandColorRequirement.h"

#include "deckrules/ReasonCodes.h"

namespace DeckValidator::Rules {

using MirelleCommon::Models::CardEntity;
using MirelleCommon::Models::ColorSet;

LiomaLandColorRequirement::LiomaLandColorRequirement()
    : CardColorRequirement([](const CardEntity& card) { return card.IsNonBasicLand(); },
        [](const ColorSet&, const ColorSet&) { return true; }, ReasonCodes::IllegalLandCard)
{
}

} // namespace DeckValidator::Rules
