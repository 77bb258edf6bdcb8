// The base of every rule. Rules are shared by several rule sets and keep no
// state about one deck; what a rule derives from a deck it keeps in the
// summary under its own DerivedKey().
#pragma once

#include <cstdint>

#include "deckrules/IDeckSpecification.h"

namespace DeckValidator {

class AbstractDeckSpecification : public IDeckSpecification {
public:
    ValidationResult Validate(const DeckSummary& summary) const override = 0;
    ValidationResult CanAdd(const DeckSummary& summary,
        const MirelleCommon::Models::CardVariationEntity& cardToAdd) const override = 0;

protected:
    AbstractDeckSpecification();

    // Keys unique to this rule object for the life of the process: one per
    // kind of figure (slot 0 to 3) it keeps in a summary.
    std::uint64_t DerivedKey(unsigned slot = 0) const { return (_id << 2) | (slot & 3U); }

private:
    std::uint64_t _id;
};

} // namespace DeckValidator
