/*
 * Turns an exemption into the counting predicate of a maximum limit.
 */
#include "deckrules/ColorExemptedCardLimit.h"

#include "deckrules/ColorUtils.h"
#include "deckrules/ReasonCodes.h"

namespace DeckValidator::Rules {

using MirelleCommon::Models::CardEntity;
using MirelleCommon::Models::ColorUtils;
using MirelleCommon::Models::WayriderEntity;

// The lambda takes a copy of the predicate because the base is constructed first and the member
// still needs the parameter afterwards.
ColorExemptedCardLimit::ColorExemptedCardLimit(
    CardPredicate exemptedCardPredicate, std::int32_t maxCount, bool countWayriderColors)
    : CardCountMaxLimit(maxCount, ReasonCodes::TooManyExemptedCards,
        [exempted = exemptedCardPredicate, countWayriderColors](const WayriderEntity& wayrider, const CardEntity& card) {
            // For a White | Blue hero (3), an exempted Red card (8) counts, as 3 | 8 = 11 is not
            // 3.
            return exempted(card) && (countWayriderColors || !ColorUtils::IsWithinFilter(wayrider.Color, card.Color));
        })
    , _exemptedCardPredicate(std::move(exemptedCardPredicate))
{
}

} // namespace DeckValidator::Rules
