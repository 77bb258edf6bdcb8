// The rules every deck obeys whatever its hero: visible cards of valid sets
// that the player owns, a size range, one land, at most one class skill and
// copy limits.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_set>

#include "deckrules/CardSetEntity.h"
#include "deckrules/IDeckRuleSet.h"
#include "deckrules/SimpleRuleSet.h"

namespace DeckValidator {

class BasicDeckRuleSet : public SimpleRuleSet, public IDeckRuleSet {
public:
    BasicDeckRuleSet(std::string name, std::int32_t minSize, std::int32_t maxSize, std::int32_t maxCardCopies,
        std::int32_t maxLegendaryCardCopies, std::unordered_set<MirelleCommon::Models::CardSetEntity> validCardSets);

    std::int32_t MaxSize() const override { return _maxSize; }

private:
    std::int32_t _minSize;
    std::int32_t _maxSize;
    std::int32_t _maxCardCopies;
    std::int32_t _maxLegendaryCardCopies;
    std::unordered_set<MirelleCommon::Models::CardSetEntity> _validCardSets;
};

} // namespace DeckValidator
