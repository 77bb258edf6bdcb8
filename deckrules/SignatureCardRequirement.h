// A signature card belongs to the deck's hero ("illegalSignatureCard").
#pragma once

#include "deckrules/AbstractCardRequirement.h"

namespace DeckValidator::Rules {

class SignatureCardRequirement : public AbstractCardRequirement {
public:
    SignatureCardRequirement();

protected:
    bool FailsInDeck(const DeckSummary& summary, const MirelleCommon::Models::CardVariationEntity& copy) const override;
};

} // namespace DeckValidator::Rules
