/*
 * Supplies the exemption base class with a limit of 8 on cards whose type is Creature.
 */
#include "deckrules/WayriderTamselRuleSet.h"

namespace DeckValidator {

const std::shared_ptr<const Rules::ColorExemptedCardLimit>& WayriderTamselRuleSet::CreatureExemptionRule()
{
    // Built on the first call and shared by later ones. The false keeps creatures within the
    // hero's colours out of the count.
    static const std::shared_ptr<const Rules::ColorExemptedCardLimit> rule =
        std::make_shared<Rules::ColorExemptedCardLimit>(
            [](const MirelleCommon::Models::CardEntity& card) {
                return card.CardType == MirelleCommon::Models::CardType::Creature;
            },
            8, false);
    return rule;
}

WayriderTamselRuleSet::WayriderTamselRuleSet()
    : WayriderWithExemptionRuleSet("wayrider-tamsel", CreatureExemptionRule())
{
}

} // namespace DeckValidator
