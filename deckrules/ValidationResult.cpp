/*
 * Records reason codes and joins the answers of several rules into one. A card code passes through
 * the deck list first, so the deck list covers the card lists, and adding any code also clears
 * IsValid. Merging puts the other side's codes after those already held and drops repeats.
 */
#include "deckrules/ValidationResult.h"

namespace DeckValidator {

void ValidationResult::AddDeckInvalidReason(std::string_view code)
{
    IsValid = false;
    DeckInvalidReasons.insert(std::string(code));
}

void ValidationResult::AddCardInvalidReason(const MirelleCommon::Models::CardVariation& key, std::string_view code)
{
    AddDeckInvalidReason(code);
    CardInvalidReasons[key].insert(std::string(code));
}

ValidationResult ValidationResult::And(const ValidationResult& other) const
{
    if (IsValid && other.IsValid) {
        return ValidationResult();
    }
    ValidationResult merged(*this);
    merged.Merge(other);
    return merged;
}

void ValidationResult::Merge(const ValidationResult& other)
{
    // A valid result carries no reasons: nothing to merge.
    if (IsValid && other.IsValid) {
        return;
    }
    IsValid = false;
    for (const std::string& code : other.DeckInvalidReasons) {
        DeckInvalidReasons.insert(code);
    }
    for (const auto& [key, codes] : other.CardInvalidReasons) {
        ReasonSet& target = CardInvalidReasons[key];
        for (const std::string& code : codes) {
            target.insert(code);
        }
    }
}

void ValidationResult::Merge(ValidationResult&& other)
{
    if (other.IsValid) {
        Merge(static_cast<const ValidationResult&>(other));
        return;
    }
    // The emptiness tests are needed because the fields are public: codes may sit here while
    // IsValid is still true, and the move would lose them.
    if (IsValid && DeckInvalidReasons.empty() && CardInvalidReasons.empty()) {
        *this = std::move(other);
        return;
    }
    IsValid = false;
    for (std::string& code : other.DeckInvalidReasons.Release()) {
        DeckInvalidReasons.insert(std::move(code));
    }
    for (auto& [key, codes] : other.CardInvalidReasons) {
        // A finish new to this result takes the whole set by move. One already present keeps its
        // own codes first, so {a} merged with {b, a} gives {a, b}.
        auto [target, added] = CardInvalidReasons.try_emplace(key);
        if (added) {
            target->second = std::move(codes);
            continue;
        }
        for (std::string& code : codes.Release()) {
            target->second.insert(std::move(code));
        }
    }
}

} // namespace DeckValidator
