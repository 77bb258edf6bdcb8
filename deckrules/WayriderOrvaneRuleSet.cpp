/*
 * Builds the rule set from an exemption and a copy limit. Both use the predicate
 * IsNonBlackSorcery, so changing it changes both.
 */
#include "deckrules/WayriderOrvaneRuleSet.h"

#include "deckrules/CardCopyLimit.h"
#include "deckrules/ReasonCodes.h"

namespace DeckValidator {

using MirelleCommon::Models::CardEntity;
using MirelleCommon::Models::CardType;
using MirelleCommon::Models::Color;

bool WayriderOrvaneRuleSet::IsNonBlackSorcery(const CardEntity& card)
{
    // Clears the black bit and looks at what is left: black-red leaves red and qualifies, while
    // black alone or colourless leaves nothing.
    Color otherThanBlack = card.Color & static_cast<Color>(~static_cast<std::int32_t>(Color::Black));
    return card.CardType == CardType::Sorcery && otherThanBlack != Color::Colorless;
}

const std::shared_ptr<const Rules::ColorExemptedCardLimit>& WayriderOrvaneRuleSet::NonBlackSorceryExemptionRule()
{
    static const std::shared_ptr<const Rules::ColorExemptedCardLimit> rule =
        std::make_shared<Rules::ColorExemptedCardLimit>(&IsNonBlackSorcery, 10, false);
    return rule;
}

WayriderOrvaneRuleSet::WayriderOrvaneRuleSet()
    : WayriderWithExemptionRuleSet("wayrider-orvane", NonBlackSorceryExemptionRule())
{
    // The predicate ignores the hero, so the one-copy limit also covers sorceries in the hero's
    // own colours.
    AddRule(std::make_shared<Rules::CardCopyLimit>(1, Rules::ReasonCodes::TooManyDupes, &IsNonBlackSorcery));
}

} // namespace DeckValidator
