/*
 * Assembles the general deck rules from the limits given to the constructor. Each rule receives
 * its limit or predicate once, here; the inherited rule set then holds them all.
 */
#include "deckrules/BasicDeckRuleSet.h"

#include <memory>

#include "deckrules/CardAttributeRequirement.h"
#include "deckrules/CardCountMinLimit.h"
#include "deckrules/CardCountWithClassCardsMaxLimit.h"
#include "deckrules/CardSetRequirement.h"
#include "deckrules/CardsInInventoryRequirement.h"
#include "deckrules/ClassCardCountLimit.h"
#include "deckrules/DefaultLandCountLimit.h"
#include "deckrules/LegendaryCardCopyLimit.h"
#include "deckrules/NonLegendaryCardCopyLimit.h"
#include "deckrules/ReasonCodes.h"

namespace DeckValidator {

using MirelleCommon::Models::CardEntity;
using MirelleCommon::Models::WayriderEntity;
using namespace DeckValidator::Rules;

BasicDeckRuleSet::BasicDeckRuleSet(std::string name, std::int32_t minSize, std::int32_t maxSize,
    std::int32_t maxCardCopies, std::int32_t maxLegendaryCardCopies,
    std::unordered_set<MirelleCommon::Models::CardSetEntity> validCardSets)
    : SimpleRuleSet(std::move(name))
    , _minSize(minSize)
    , _maxSize(maxSize)
    , _maxCardCopies(maxCardCopies)
    , _maxLegendaryCardCopies(maxLegendaryCardCopies)
    , _validCardSets(std::move(validCardSets))
{
    // The hero argument is ignored, but the count limits expect a predicate with this signature.
    // Of 40 copies with one land, it accepts 39.
    auto notLand = [](const WayriderEntity&, const CardEntity& card) { return !card.IsLand(); };
    AddRule(std::make_shared<CardAttributeRequirement>(
        ReasonCodes::CardNotPlayable, [](const CardEntity& card) { return card.Visible; }));
    // The constructor parameter was moved from in the initializer list, so the rule must be given
    // the member.
    AddRule(std::make_shared<CardSetRequirement>(_validCardSets));
    AddRule(std::make_shared<CardsInInventoryRequirement>());
    // Both size limits use the same predicate, so lands weigh on neither end of the range; they
    // have their own rule below. The two reason codes tell a deck that is too small from one that
    // is too large.
    AddRule(std::make_shared<CardCountMinLimit>(_minSize, ReasonCodes::InvalidCardCount, notLand));
    AddRule(std::make_shared<CardCountWithClassCardsMaxLimit>(_maxSize, ReasonCodes::HighCardCount, notLand));
    AddRule(std::make_shared<DefaultLandCountLimit>());
    // Minimum 0 and maximum 1: the class skill is optional.
    AddRule(std::make_shared<ClassCardCountLimit>(0, 1));
    AddRule(std::make_shared<LegendaryCardCopyLimit>(_maxLegendaryCardCopies));
    AddRule(std::make_shared<NonLegendaryCardCopyLimit>(_maxCardCopies));
}

} // namespace DeckValidator
