// Limits the cards a deck holds outside its hero's colours. A splash colour
// is a colour (not Colorless) that the hero lacks; a splash card is a card the
// inclusion predicate selects, that is not a land and has a splash colour.
// The deck fails with "tooManySplashCards" when more splash cards count than
// allowed (cards the count exclusion selects fix the splash colour without
// counting), and with "tooManySplashColors" when its splash cards bring more
// splash colours than allowed. Neither code is recorded on a card.
#pragma once

#include <cstdint>

#include "deckrules/AbstractDeckSpecification.h"
#include "deckrules/ColorSet.h"
#include "deckrules/RulePredicates.h"

namespace DeckValidator::Rules {

class SplashCardsLimit : public AbstractDeckSpecification {
public:
    SplashCardsLimit(std::int32_t maxSplashColors, std::int32_t maxSplashCards);
    SplashCardsLimit(std::int32_t maxSplashColors, std::int32_t maxSplashCards,
        SplashInclusionPredicate cardInclusionPredicate, CardPredicate countExclusionPredicate);

    ValidationResult Validate(const DeckSummary& summary) const override;
    // A class skill that shares a colour bit with the deck's class skill takes
    // its place and always passes; otherwise the deck with the new copy must
    // pass.
    ValidationResult CanAdd(const DeckSummary& summary,
        const MirelleCommon::Models::CardVariationEntity& cardToAdd) const override;

    // The deck's splash colours in order of first appearance; the first is
    // the deck's splash colour.
    MirelleCommon::Models::ColorSet GetSplashColors(const DeckSummary& summary) const;
    // The deck's counted splash cards.
    std::int32_t GetSplashCount(const DeckSummary& summary) const;

    std::int32_t MaxSplashColors() const { return _maxSplashColors; }
    std::int32_t MaxSplashCards() const { return _maxSplashCards; }

private:
    struct SplashFigures {
        MirelleCommon::Models::ColorSet SplashColors;
        std::int32_t SplashCount = 0;
        // The colour bits of the deck's class skills together.
        MirelleCommon::Models::Color ClassSkillColors = MirelleCommon::Models::Color::Colorless;
    };

    const SplashFigures& Figures(const DeckSummary& summary) const;
    // Adds the card to the figures when it is a splash card.
    void Count(const MirelleCommon::Models::WayriderEntity& wayrider, const MirelleCommon::Models::CardEntity& card,
        SplashFigures& figures) const;
    ValidationResult Judge(const SplashFigures& figures) const;

    std::int32_t _maxSplashColors;
    std::int32_t _maxSplashCards;
    SplashInclusionPredicate _cardInclusionPredicate;
    CardPredicate _countExclusionPredicate;
};

} // namespace DeckValidator::Rules
