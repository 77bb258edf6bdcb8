// The answer of a rule or a rule set: valid or not, with reason codes for the
// deck and for single card finishes. Every code recorded against a card is
// also a deck code, so DeckInvalidReasons lists every reason of the result.
// Codes keep the order in which they were recorded.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>

#include "deckrules/CardVariation.h"
#include "deckrules/OrderedSet.h"

namespace DeckValidator {

using ReasonSet = MirelleCommon::Utils::OrderedSet<std::string>;

// [[nodiscard]]: a rule's answer that nobody reads is a check that never happened.
class [[nodiscard]] ValidationResult {
public:
    bool IsValid = true;
    ReasonSet DeckInvalidReasons;
    std::unordered_map<MirelleCommon::Models::CardVariation, ReasonSet> CardInvalidReasons;

    static ValidationResult ForValid() { return ValidationResult(); }

    template <class... Codes>
    static ValidationResult ForInvalid(const Codes&... codes)
    {
        ValidationResult result;
        result.Invalidate();
        (result.AddDeckInvalidReason(codes), ...);
        return result;
    }

    void AddDeckInvalidReason(std::string_view code);
    void AddCardInvalidReason(const MirelleCommon::Models::CardVariation& key, std::string_view code);
    void Invalidate() { IsValid = false; }

    // A new result: valid when both are, otherwise invalid with the union of
    // both sides' reasons (this side's first). Neither operand changes.
    ValidationResult And(const ValidationResult& other) const;
    // In place: this result becomes this.And(other).
    void Merge(const ValidationResult& other);
    // The same, taking over what other holds.
    void Merge(ValidationResult&& other);
};

} // namespace DeckValidator
