// Marker of the rule-information records of hero rule sets.
#pragma once

#include <memory>

namespace DeckValidator {

class IWayriderRuleInfo {
public:
    virtual ~IWayriderRuleInfo() = default;
};

using WayriderRuleInfoPtr = std::shared_ptr<const IWayriderRuleInfo>;

} // namespace DeckValidator
