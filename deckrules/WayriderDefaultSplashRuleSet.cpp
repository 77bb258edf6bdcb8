/*
 * Allows one splash colour and six splash cards; non-basic lands get their own colour rule.
 */
#include "deckrules/WayriderDefaultSplashRuleSet.h"

#include "deckrules/NonBasicLandColorRequirement.h"

namespace DeckValidator {

WayriderDefaultSplashRuleSet::WayriderDefaultSplashRuleSet()
    : WayriderSplashRuleSet("wayrider-splash", 1, 6)
{
    AddRule(std::make_shared<Rules::NonBasicLandColorRequirement>());
}

} // namespace DeckValidator
