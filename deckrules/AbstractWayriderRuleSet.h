// The base of the hero rule sets: every one starts with the hero's
// visibility, ownership and signature-card rules.
#pragma once

#include <cstdint>
#include <string>

#include "deckrules/IWayriderRuleSet.h"
#include "deckrules/SimpleRuleSet.h"

namespace DeckValidator {

namespace Rules {
class SplashCardsLimit;
}

class AbstractWayriderRuleSet : public SimpleRuleSet, public IWayriderRuleSet {
public:
    // The hero's colours plus Colorless.
    MirelleCommon::Models::ColorSet GetAllowedColors(const DeckSummary& summary) const override;
    // None.
    WayriderRuleInfoPtr GetRuleInfo(const DeckSummary& summary) const override;

    // All six colours, Colorless first.
    static MirelleCommon::Models::ColorSet GetAllColors();

protected:
    explicit AbstractWayriderRuleSet(std::string name);

    // The hero's colours, then Colorless.
    static MirelleCommon::Models::ColorSet WayriderColorsAndColorless(const DeckSummary& summary);
    // The hero's colours and Colorless; then every colour while the deck has
    // fewer splash colours than the threshold, otherwise its splash colours.
    static MirelleCommon::Models::ColorSet SplashAllowedColors(
        const DeckSummary& summary, const Rules::SplashCardsLimit& splashRule, std::int32_t threshold);
    // The deck's first splash colour and counted splash cards.
    static WayriderRuleInfoPtr SplashRuleInfo(
        const DeckSummary& summary, const Rules::SplashCardsLimit& splashRule, std::int32_t maxSplashCount);
};

} // namespace DeckValidator
