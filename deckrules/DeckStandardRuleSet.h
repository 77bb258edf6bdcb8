// "deck-standard": exactly 30 cards besides one land (class skills count
// among the 30), at most one class skill, at most 2 copies of a card and 1 of
// a legendary card, every card visible, of a valid set and owned.
#pragma once

#include "deckrules/BasicDeckRuleSet.h"

namespace DeckValidator {

class DeckStandardRuleSet : public BasicDeckRuleSet {
public:
    explicit DeckStandardRuleSet(std::unordered_set<MirelleCommon::Models::CardSetEntity> validCardSets)
        : BasicDeckRuleSet("deck-standard", 30, 30, 2, 1, std::move(validCardSets))
    {
    }
};

} // namespace DeckValidator
