// The order of card entries in deck lists: class skills first, then by cost,
// colour bits, card id and variation id.
#pragma once

#include "deckrules/CardVariationEntity.h"

namespace MirelleCommon::Models {

class CardVariationComparer {
public:
    // Negative when left sorts first, positive when right does, 0 when equal.
    int Compare(const CardVariationEntity& left, const CardVariationEntity& right) const;

    // Strict weak order for std::sort.
    bool operator()(const CardVariationEntity& left, const CardVariationEntity& right) const
    {
        return Compare(left, right) < 0;
    }
};

} // namespace MirelleCommon::Models
