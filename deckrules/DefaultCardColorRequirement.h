// The selected cards (by default every card that is not a land) are within
// the hero's colours ("tooManySplashColors").
#pragma once

#include "deckrules/CardColorRequirement.h"

namespace DeckValidator::Rules {

class DefaultCardColorRequirement : public CardColorRequirement {
public:
    DefaultCardColorRequirement();
    explicit DefaultCardColorRequirement(CardPredicate cardInclusionPredicate);
};

} // namespace DeckValidator::Rules
