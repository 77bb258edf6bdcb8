/*
 * Composes the standard hero set in its constructor from a default card colour rule and separate
 * rules for basic and non-basic lands, leaving all other behaviour to the base class.
 */
#include "deckrules/WayriderStandardRuleSet.h"

#include <memory>

#include "deckrules/BasicLandColorRequirement.h"
#include "deckrules/DefaultCardColorRequirement.h"
#include "deckrules/NonBasicLandColorRequirement.h"

namespace DeckValidator {

WayriderStandardRuleSet::WayriderStandardRuleSet()
    : AbstractWayriderRuleSet("wayrider-standard")
{
    AddRule(std::make_shared<Rules::DefaultCardColorRequirement>());
    AddRule(std::make_shared<Rules::BasicLandColorRequirement>());
    AddRule(std::make_shared<Rules::NonBasicLandColorRequirement>());
}

} // namespace DeckValidator
