// Copies of a legendary card ("tooManyDupes"). A class skill may always be
// added: it takes the deck's class skill's place.
#pragma once

#include "deckrules/CardCopyLimit.h"

namespace DeckValidator::Rules {

class LegendaryCardCopyLimit : public CardCopyLimit {
public:
    explicit LegendaryCardCopyLimit(std::int32_t maxCopies);

protected:
    bool FailsToAdd(const DeckSummary& summary, const MirelleCommon::Models::CardVariationEntity& card) const override;
};

} // namespace DeckValidator::Rules
