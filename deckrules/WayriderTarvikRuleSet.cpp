/*
 * Supplies the exemption base class with a limit of 6 on legendary creatures.
 */
#include "deckrules/WayriderTarvikRuleSet.h"

namespace DeckValidator {

const std::shared_ptr<const Rules::ColorExemptedCardLimit>& WayriderTarvikRuleSet::LegendaryCreatureExemptionRule()
{
    static const std::shared_ptr<const Rules::ColorExemptedCardLimit> rule =
        std::make_shared<Rules::ColorExemptedCardLimit>(
            [](const MirelleCommon::Models::CardEntity& card) {
                // Both conditions must hold: a legendary card of another type, or a creature that
                // is not legendary, stays under the ordinary colour rules.
                return card.Legendary && card.CardType == MirelleCommon::Models::CardType::Creature;
            },
            6, true);
    return rule;
}

WayriderTarvikRuleSet::WayriderTarvikRuleSet()
    : WayriderWithExemptionRuleSet("wayrider-tarvik", LegendaryCreatureExemptionRule())
{
}

} // namespace DeckValidator
