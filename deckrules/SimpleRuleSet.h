// An ordered list of rules. Every rule runs whatever the earlier ones
// answered; the answers are merged with ValidationResult::And.
#pragma once

#include <string>
#include <vector>

#include "deckrules/IRuleSet.h"

namespace DeckValidator {

class SimpleRuleSet : public virtual IRuleSet {
public:
    explicit SimpleRuleSet(std::string name);

    const std::vector<DeckSpecificationPtr>& Rules() const override { return _rules; }
    ValidationResult CanAdd(const DeckSummary& summary,
        const MirelleCommon::Models::CardVariationEntity& cardToAdd) const override;
    virtual ValidationResult Validate(const DeckSummary& summary) const;

    // Throws std::invalid_argument for a null rule.
    void AddRule(DeckSpecificationPtr rule);
    void AddAllRules(const std::vector<DeckSpecificationPtr>& rules);

private:
    std::string _name;
    std::vector<DeckSpecificationPtr> _rules;
};

} // namespace DeckValidator
