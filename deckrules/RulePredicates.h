// The function types that parameterise the rules.
#pragma once

#include <cstdint>
#include <functional>

#include "deckrules/CardEntity.h"
#include "deckrules/ColorSet.h"
#include "deckrules/WayriderEntity.h"

namespace DeckValidator::Rules {

// Does this card count / does the rule apply to it.
using CardPredicate = std::function<bool(const MirelleCommon::Models::CardEntity& card)>;
// The same, judged against the deck's hero.
using WayriderCardPredicate = std::function<bool(
    const MirelleCommon::Models::WayriderEntity& wayrider, const MirelleCommon::Models::CardEntity& card)>;
// Is this number of counted copies acceptable.
using CountPredicate = std::function<bool(std::int32_t count)>;
// May a card of these colours join a deck of a hero of those colours.
using ColorTest = std::function<bool(
    const MirelleCommon::Models::ColorSet& wayriderColors, const MirelleCommon::Models::ColorSet& cardColors)>;
// Does the splash limit look at this card, given the hero's colours.
using SplashInclusionPredicate = std::function<bool(
    const MirelleCommon::Models::ColorSet& wayriderColors, const MirelleCommon::Models::CardEntity& card)>;

} // namespace DeckValidator::Rules
