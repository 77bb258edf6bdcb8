// A non-basic land is within the hero's colours ("illegalLandCard").
#pragma once

#include "deckrules/CardColorRequirement.h"

namespace DeckValidator::Rules {

class NonBasicLandColorRequirement : public CardColorRequirement {
public:
    NonBasicLandColorRequirement();
};

} // namespace DeckValidator::Rules
