// Non-basic lands of every colour pass ("illegalLandCard" is never given).
#pragma once

#include "deckrules/CardColorRequirement.h"

namespace DeckValidator::Rules {

class LiomaLandColorRequirement : public CardColorRequirement {
public:
    LiomaLandColorRequirement();
};

} // namespace DeckValidator::Rules
