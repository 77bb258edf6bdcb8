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

ValidationResult ValidationResult::And(const ValidationResult& other) const&
{
    return ValidationResult(*this).And(other);
}

ValidationResult ValidationResult::And(const ValidationResult& other) &&
{
    if (IsValid && other.IsValid) {
        return ValidationResult();
    }
    ValidationResult merged = std::move(*this);
    merged.IsValid = false;
    for (const std::string& code : other.DeckInvalidReasons) {
        merged.DeckInvalidReasons.insert(code);
    }
    for (const auto& [key, codes] : other.CardInvalidReasons) {
        ReasonSet& target = merged.CardInvalidReasons[key];
        for (const std::string& code : codes) {
            target.insert(code);
        }
    }
    return merged;
}

} // namespace DeckValidator
