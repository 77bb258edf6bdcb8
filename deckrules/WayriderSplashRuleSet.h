// A hero set that allows a few cards of colours outside the hero's.
#pragma once

#include <memory>

#include "deckrules/AbstractWayriderRuleSet.h"
#include "deckrules/SplashCardsLimit.h"

namespace DeckValidator {

class WayriderSplashRuleSet : public AbstractWayriderRuleSet {
public:
    // The hero's colours and Colorless; then every colour while the deck has
    // fewer splash colours than allowed, otherwise the deck's splash colours.
    MirelleCommon::Models::ColorSet GetAllowedColors(const DeckSummary& summary) const override;
    // DuskwardRuleInfo: the maximum splash cards, the first splash colour and
    // the counted splash cards.
    WayriderRuleInfoPtr GetRuleInfo(const DeckSummary& summary) const override;

    std::int32_t MaxSplashCards() const { return splashLimitRule->MaxSplashCards(); }
    std::int32_t GetSplashCount(const DeckSummary& summary) const { return splashLimitRule->GetSplashCount(summary); }
    MirelleCommon::Models::ColorSet GetSplashColors(const DeckSummary& summary) const
    {
        return splashLimitRule->GetSplashColors(summary);
    }

protected:
    WayriderSplashRuleSet(std::string name, std::int32_t maxSplashColors, std::int32_t maxSplashCards);

    std::shared_ptr<const Rules::SplashCardsLimit> splashLimitRule;
};

} // namespace DeckValidator
