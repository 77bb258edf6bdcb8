// Every card belongs to a valid, visible card set ("cardNotPlayable").
#pragma once

#include <cstdint>
#include <unordered_map>
#include <unordered_set>

#include "deckrules/AbstractCardRequirement.h"
#include "deckrules/CardSetEntity.h"

namespace DeckValidator::Rules {

// Overrides only the deck check; the reason code is handed to the base class by the constructor.
class CardSetRequirement : public AbstractCardRequirement {
public:
    // Copies the sets, so the caller's collection need not outlive the rule.
    explicit CardSetRequirement(const std::unordered_set<MirelleCommon::Models::CardSetEntity>& validCardSets);

protected:
    bool FailsInDeck(const DeckSummary& summary, const MirelleCommon::Models::CardVariationEntity& copy) const override;

private:
    // Keyed by CardSetEntity::Id. Equal sets share an id, so no two sets of the input compete for
    // one key.
    std::unordered_map<std::int32_t, MirelleCommon::Models::CardSetEntity> _validCardSets;
};

} // namespace DeckValidator::Rules
