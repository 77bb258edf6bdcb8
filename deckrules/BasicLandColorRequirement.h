// A basic land is colourless or of exactly the hero's colours ("illegalLandCard").
#pragma once

#include "deckrules/CardColorRequirement.h"

namespace DeckValidator::Rules {

class BasicLandColorRequirement : public CardColorRequirement {
public:
    BasicLandColorRequirement();
};

} // namespace DeckValidator::Rules
