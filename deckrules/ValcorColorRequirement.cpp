/*
 * Supplies an inclusion predicate that accepts every card, so the base class's own land and colour
 * tests alone pick splash cards.
 */
#include "deckrules/ValcorColorRequirement.h"

namespace DeckValidator::Rules {

ValcorColorRequirement::ValcorColorRequirement()
    : SplashCardsLimit(1, 4, [](const MirelleCommon::Models::ColorSet&, const MirelleCommon::Models::CardEntity&) { return true; },
        [](const MirelleCommon::Models::CardEntity& card) { return card.HasCardSubType("Vampire"); })
{
}

} // namespace DeckValidator::Rules
