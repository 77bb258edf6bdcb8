// One splash colour and four splash cards; "Vampire" cards fix the splash
// colour but do not count toward the four.
#pragma once

#include "deckrules/SplashCardsLimit.h"

namespace DeckValidator::Rules {

class ValcorColorRequirement : public SplashCardsLimit {
public:
    ValcorColorRequirement();
};

} // namespace DeckValidator::Rules
