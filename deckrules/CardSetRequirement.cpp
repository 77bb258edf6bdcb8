/*
 * Indexes the valid sets by id once, so that each copy is judged by a single lookup of its card's
 * SetId.
 */
#include "deckrules/CardSetRequirement.h"

#include "deckrules/ReasonCodes.h"

namespace DeckValidator::Rules {

CardSetRequirement::CardSetRequirement(const std::unordered_set<MirelleCommon::Models::CardSetEntity>& validCardSets)
    : AbstractCardRequirement(ReasonCodes::CardNotPlayable)
{
    for (const auto& set : validCardSets) {
        _validCardSets.emplace(set.Id, set);
    }
}

bool CardSetRequirement::FailsInDeck(const DeckSummary&, const MirelleCommon::Models::CardVariationEntity& copy) const
{
    auto found = _validCardSets.find(copy.Card().SetId);
    // A set id that is not in the map and a known set that is hidden fail alike.
    return found == _validCardSets.end() || !found->second.Visible;
}

} // namespace DeckValidator::Rules
