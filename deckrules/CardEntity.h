// A card definition as the deck rules see it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "deckrules/CardType.h"
#include "deckrules/Color.h"
#include "deckrules/ColorSet.h"
#include "deckrules/Guid.h"
#include "deckrules/Rarity.h"

namespace MirelleCommon::Models {

struct CardEntity {
    Guid Id;
    Models::CardType CardType = Models::CardType::Creature;
    std::vector<std::string> CardSubType;
    std::int16_t Cost = 0;
    std::int16_t Power = 0;
    std::int16_t Health = 0;
    // Colour bits; only the five colours are kept (see ColorBits).
    Models::ColorBits Color;
    Models::Rarity Rarity = Models::Rarity::Base;
    bool Legendary = false;
    // The client's card-set number.
    std::int32_t SetId = 0;
    // The card may be played.
    bool Visible = false;
    std::string TolvarId;
    std::string Keywords;
    std::string Hints;
    std::int16_t AllowedCount = 0;
    // Set on a signature card: the hero that owns it.
    std::optional<Guid> WayriderId;

    ColorSet Colors() const;
    bool IsLand() const { return CardType == Models::CardType::Land; }
    bool IsBasicLand() const { return IsLand() && Rarity == Models::Rarity::Base; }
    bool IsNonBasicLand() const { return IsLand() && Rarity != Models::Rarity::Base; }
    bool IsSkill() const { return CardType == Models::CardType::Skill; }
    // A skill with the subtype "Class" (exact, case-sensitive).
    bool IsClassSkill() const { return IsSkill() && HasCardSubType("Class"); }
    bool HasCardSubType(std::string_view name) const;
};

} // namespace MirelleCommon::Models
