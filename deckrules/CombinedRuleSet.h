// The deck rule set's rules followed by the hero rule set's rules.
#pragma once

#include <memory>

#include "deckrules/IDeckRuleSet.h"
#include "deckrules/IWayriderRuleSet.h"
#include "deckrules/SimpleRuleSet.h"

namespace DeckValidator {

class CombinedRuleSet : public SimpleRuleSet {
public:
    // Throws std::invalid_argument when either part is null.
    CombinedRuleSet(std::shared_ptr<const IDeckRuleSet> deckRuleSet,
        std::shared_ptr<const IWayriderRuleSet> wayriderRuleSet);

    const std::shared_ptr<const IDeckRuleSet>& DeckRuleSet() const { return _deckRuleSet; }
    const std::shared_ptr<const IWayriderRuleSet>& WayriderRuleSet() const { return _wayriderRuleSet; }

private:
    std::shared_ptr<const IDeckRuleSet> _deckRuleSet;
    std::shared_ptr<const IWayriderRuleSet> _wayriderRuleSet;
};

} // namespace DeckValidator
