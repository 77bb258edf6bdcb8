/*
 * Configures the shared colour rule with a card filter and a colour test, and reuses that test to
 * count multicolour cards. Basic lands are outside the rule's filter.
 */
#include "deckrules/AurelColorRequirement.h"

#include "deckrules/ColorUtils.h"
#include "deckrules/ReasonCodes.h"

namespace DeckValidator::Rules {

using MirelleCommon::Models::CardEntity;
using MirelleCommon::Models::Color;
using MirelleCommon::Models::ColorSet;
using MirelleCommon::Models::ColorUtils;

AurelColorRequirement::AurelColorRequirement()
    : CardColorRequirement([](const CardEntity& card) { return !card.IsBasicLand(); },
        [](const ColorSet& wayrider, const ColorSet& card) {
            return ColorUtils::IsColorless(card) || ColorUtils::IsWithinFilter(card, wayrider);
        },
        ReasonCodes::TooManySplashColors)
{
}

std::int32_t AurelColorRequirement::GetMulticolorCount(const DeckSummary& summary) const
{
    const auto& wayrider = summary.DeckWayrider();
    std::int32_t count = 0;
    for (const auto& copy : summary.CardsInDeck()) {
        const CardEntity& card = copy.Card();
        // For a hero of one colour, a card of that colour plus another counts; a card of that
        // colour alone does not. The colourless check is needed because colourless cards pass the
        // colour test too.
        if (card.Color != Color::Colorless && PassesColorTest(wayrider, card) && card.Color != wayrider.Color) {
            ++count;
        }
    }
    return count;
}

} // namespace DeckValidator::Rules
