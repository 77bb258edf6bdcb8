/*
 * Limits how many cards and colours a deck may use outside its hero's colours. Figures walks the
 * deck, lets Count add up each card, and keeps the totals with the summary through GetOrCompute.
 * Validate judges those totals as they are, while CanAdd judges a copy with the new card counted
 * in. The two getters read the same totals, so they agree with the verdict.
 */
#include "deckrules/SplashCardsLimit.h"

#include "deckrules/ColorUtils.h"
#include "deckrules/ReasonCodes.h"

namespace DeckValidator::Rules {

using MirelleCommon::Models::CardEntity;
using MirelleCommon::Models::Color;
using MirelleCommon::Models::ColorSet;
using MirelleCommon::Models::ColorUtils;
using MirelleCommon::Models::WayriderEntity;

// The short form looks at every card and excludes none from the count.
SplashCardsLimit::SplashCardsLimit(std::int32_t maxSplashColors, std::int32_t maxSplashCards)
    : SplashCardsLimit(maxSplashColors, maxSplashCards, [](const ColorSet&, const CardEntity&) { return true; },
        [](const CardEntity&) { return false; })
{
}

SplashCardsLimit::SplashCardsLimit(std::int32_t maxSplashColors, std::int32_t maxSplashCards,
    SplashInclusionPredicate cardInclusionPredicate, CardPredicate countExclusionPredicate)
    : _maxSplashColors(maxSplashColors)
    , _maxSplashCards(maxSplashCards)
    , _cardInclusionPredicate(std::move(cardInclusionPredicate))
    , _countExclusionPredicate(std::move(countExclusionPredicate))
{
}

void SplashCardsLimit::Count(const WayriderEntity& wayrider, const CardEntity& card, SplashFigures& figures) const
{
    // Removes the hero's colours from the card's: a W | U card under a W hero leaves U. A card
    // within the hero's colours, or without colour, leaves nothing and is skipped below.
    Color splashBits = card.Color & static_cast<Color>(~static_cast<std::int32_t>(wayrider.Color.Value()));
    if (card.IsLand() || splashBits == Color::Colorless || !_cardInclusionPredicate(wayrider.Colors(), card)) {
        return;
    }
    for (Color color : ColorUtils::GetColors(splashBits)) {
        figures.SplashColors.insert(color);
    }
    // An excluded card escapes only the card count; its splash colours have already been recorded
    // and still use up the colour limit.
    if (!_countExclusionPredicate(card)) {
        ++figures.SplashCount;
    }
}

const SplashCardsLimit::SplashFigures& SplashCardsLimit::Figures(const DeckSummary& summary) const
{
    return summary.GetOrCompute<SplashFigures>(DerivedKey(), [&] {
        SplashFigures figures;
        for (const auto& copy : summary.CardsInDeck()) {
            const CardEntity& card = copy.Card();
            Count(summary.DeckWayrider(), card, figures);
            // Collected for CanAdd, which compares a new class skill with the ones in the deck.
            if (card.IsClassSkill()) {
                figures.ClassSkillColors |= card.Color;
            }
        }
        return figures;
    });
}

ValidationResult SplashCardsLimit::Judge(const SplashFigures& figures) const
{
    ValidationResult result = ValidationResult::ForValid();
    // The maximum itself is allowed: with a limit of 3, three splash cards pass and a fourth
    // fails. Both limits are checked, so one result can carry both reasons.
    if (figures.SplashCount > _maxSplashCards) {
        result.AddDeckInvalidReason(ReasonCodes::TooManySplashCards);
    }
    if (static_cast<std::int32_t>(figures.SplashColors.size()) > _maxSplashColors) {
        result.AddDeckInvalidReason(ReasonCodes::TooManySplashColors);
    }
    return result;
}

ValidationResult SplashCardsLimit::Validate(const DeckSummary& summary) const
{
    return Judge(Figures(summary));
}

ValidationResult SplashCardsLimit::CanAdd(
    const DeckSummary& summary, const MirelleCommon::Models::CardVariationEntity& cardToAdd) const
{
    const CardEntity& card = cardToAdd.Card();
    const SplashFigures& figures = Figures(summary);
    // A class skill sharing a colour with one already in the deck is accepted without counting. A
    // colourless one shares no bit and goes on to the count.
    if (card.IsClassSkill() && (figures.ClassSkillColors & card.Color) != Color::Colorless) {
        return ValidationResult::ForValid();
    }
    // Works on a copy, since the kept figures must go on describing the deck without this card.
    SplashFigures withCard = figures;
    Count(summary.DeckWayrider(), card, withCard);
    return Judge(withCard);
}

ColorSet SplashCardsLimit::GetSplashColors(const DeckSummary& summary) const
{
    return Figures(summary).SplashColors;
}

std::int32_t SplashCardsLimit::GetSplashCount(const DeckSummary& summary) const
{
    return Figures(summary).SplashCount;
}

} // namespace DeckValidator::Rules
