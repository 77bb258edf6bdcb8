/*
 * Runs the added rules in insertion order against one deck summary, merging each answer into a
 * result that starts as valid and stays so when there are no rules.
 */
#include "deckrules/SimpleRuleSet.h"

#include <stdexcept>

namespace DeckValidator {

SimpleRuleSet::SimpleRuleSet(std::string name)
    : _name(std::move(name))
{
}

ValidationResult SimpleRuleSet::CanAdd(
    const DeckSummary& summary, const MirelleCommon::Models::CardVariationEntity& cardToAdd) const
{
    ValidationResult result = ValidationResult::ForValid();
    for (const auto& rule : _rules) {
        result.Merge(rule->CanAdd(summary, cardToAdd));
    }
    return result;
}

ValidationResult SimpleRuleSet::Validate(const DeckSummary& summary) const
{
    ValidationResult result = ValidationResult::ForValid();
    for (const auto& rule : _rules) {
        result.Merge(rule->Validate(summary));
    }
    return result;
}

void SimpleRuleSet::AddRule(DeckSpecificationPtr rule)
{
    // Refused here because CanAdd and Validate dereference each rule without a check.
    if (!rule) {
        throw std::invalid_argument("a rule set cannot hold a null rule");
    }
    _rules.push_back(std::move(rule));
}

void SimpleRuleSet::AddAllRules(const std::vector<DeckSpecificationPtr>& rules)
{
    // If a null rule throws partway, the rules before it remain in the set.
    for (const auto& rule : rules) {
        AddRule(rule);
    }
}

} // namespace DeckValidator
