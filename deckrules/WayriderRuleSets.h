// The hero rule sets, built once on first use and shared for the life of the
// process.
#pragma once

#include <memory>
#include <unordered_map>

#include "deckrules/AbstractWayriderRuleSet.h"
#include "deckrules/Guid.h"

namespace DeckValidator {

class WayriderRuleSets {
public:
    using RuleSetPtr = std::shared_ptr<const AbstractWayriderRuleSet>;

    static const RuleSetPtr& StandardRuleset();
    static const RuleSetPtr& DefaultSplashRuleset();
    // Hero id -> its rule set.
    static const std::unordered_map<MirelleCommon::Guid, RuleSetPtr>& CustomRulesets();

    // The hero's set, or the standard set for a hero the map lacks.
    static const RuleSetPtr& GetRuleSetFor(const MirelleCommon::Guid& wayriderId);
};

} // namespace DeckValidator
