// A maximum on the cards a hero may play outside its colours by exemption
// ("tooManyExemptedCards"). It counts the copies that satisfy the exemption
// predicate and, unless countWayriderColors is set, whose colours are not
// within the hero's.
#pragma once

#include "deckrules/CardCountMaxLimit.h"

namespace DeckValidator::Rules {

class ColorExemptedCardLimit : public CardCountMaxLimit {
public:
    ColorExemptedCardLimit(CardPredicate exemptedCardPredicate, std::int32_t maxCount, bool countWayriderColors);

    const CardPredicate& ExemptedCardPredicate() const { return _exemptedCardPredicate; }

private:
    CardPredicate _exemptedCardPredicate;
};

} // namespace DeckValidator::Rules
