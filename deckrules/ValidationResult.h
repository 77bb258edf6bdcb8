// The answer of a rule or a rule set: valid or not, with reason codes for the
// deck and for single card finishes. Every code recorded against a card is
// also a deck code, so DeckInvalidReasons lists every reason of the result.
// Codes keep the order in which they were recorded.
#pragma once

#include <algorithm>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "deckrules/CardVariation.h"
#include "deckrules/OrderedSet.h"

namespace DeckValidator {

using ReasonSet = MirelleCommon::Utils::OrderedSet<std::string>;

// The reasons per card finish, in the order the finishes were first named.
// A flat list searched in order: a result names few finishes (one for a
// card offered to a deck, at most the deck's own for a deck), and judging
// many offered cards one after another must not pay for a hash table each.
class CardReasonMap {
public:
    using Key = MirelleCommon::Models::CardVariation;
    using value_type = std::pair<Key, ReasonSet>;
    using iterator = std::vector<value_type>::iterator;
    using const_iterator = std::vector<value_type>::const_iterator;

    iterator begin() { return _items.begin(); }
    iterator end() { return _items.end(); }
    const_iterator begin() const { return _items.begin(); }
    const_iterator end() const { return _items.end(); }
    std::size_t size() const { return _items.size(); }
    bool empty() const { return _items.empty(); }

    iterator find(const Key& key)
    {
        return std::find_if(_items.begin(), _items.end(), [&](const value_type& item) { return item.first == key; });
    }
    const_iterator find(const Key& key) const
    {
        return std::find_if(_items.begin(), _items.end(), [&](const value_type& item) { return item.first == key; });
    }
    // Throws std::out_of_range for a finish without reasons.
    const ReasonSet& at(const Key& key) const
    {
        auto it = find(key);
        if (it == end()) {
            throw std::out_of_range("no reasons for this card finish");
        }
        return it->second;
    }
    std::pair<iterator, bool> try_emplace(const Key& key)
    {
        auto it = find(key);
        if (it != end()) {
            return {it, false};
        }
        _items.emplace_back(key, ReasonSet());
        return {_items.end() - 1, true};
    }
    ReasonSet& operator[](const Key& key) { return try_emplace(key).first->second; }

private:
    std::vector<value_type> _items;
};

// [[nodiscard]]: a rule's answer that nobody reads is a check that never happened.
class [[nodiscard]] ValidationResult {
public:
    bool IsValid = true;
    ReasonSet DeckInvalidReasons;
    CardReasonMap CardInvalidReasons;

    static ValidationResult ForValid() { return ValidationResult(); }

    template <class... Codes> static ValidationResult ForInvalid(const Codes&... codes)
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
