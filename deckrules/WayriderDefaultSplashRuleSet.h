// "wayrider-splash": up to six cards of one colour outside the hero's.
#pragma once

#include "deckrules/WayriderSplashRuleSet.h"

namespace DeckValidator {

class WayriderDefaultSplashRuleSet : public WayriderSplashRuleSet {
public:
    WayriderDefaultSplashRuleSet();
};

} // namespace DeckValidator
