/*
 * Keeps both parts and joins their rules at construction, so the order of the two calls below is
 * the order of the rules.
 */
#include "deckrules/CombinedRuleSet.h"

#include <stdexcept>

namespace DeckValidator {

CombinedRuleSet::CombinedRuleSet(std::shared_ptr<const IDeckRuleSet> deckRuleSet,
    std::shared_ptr<const IWayriderRuleSet> wayriderRuleSet)
    : SimpleRuleSet("")
    , _deckRuleSet(std::move(deckRuleSet))
    , _wayriderRuleSet(std::move(wayriderRuleSet))
{
    // Tests the members, as the parameters have been moved from, and does so before either is
    // dereferenced.
    if (!_deckRuleSet || !_wayriderRuleSet) {
        throw std::invalid_argument("a combined rule set needs a deck rule set and a hero rule set");
    }
    AddAllRules(_deckRuleSet->Rules());
    AddAllRules(_wayriderRuleSet->Rules());
}

} // namespace DeckValidator
