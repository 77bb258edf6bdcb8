// Every card that is not a basic land is colourless or holds every colour of
// the hero ("tooManySplashColors").
#pragma once

#include "deckrules/CardColorRequirement.h"

namespace DeckValidator::Rules {

class AurelColorRequirement : public CardColorRequirement {
public:
    AurelColorRequirement();

    // Deck copies (lands included) that are not colourless, pass the colour
    // test and are not exactly of the hero's colours: the multicolour cards
    // built on the hero's colours.
    std::int32_t GetMulticolorCount(const DeckSummary& summary) const;
};

} // namespace DeckValidator::Rules
