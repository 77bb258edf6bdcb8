// One owned finish of a card.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "deckrules/CardEntity.h"
#include "deckrules/CardVariation.h"
#include "deckrules/Guid.h"

namespace MirelleCommon::Models {

struct CardInventoryEntity {
    Guid PlayerId;
    // Copies owned.
    std::int32_t CardCount = 0;
    std::shared_ptr<Models::CardEntity> CardEntity;
    std::optional<std::string> VariationId;
    // The player has not seen the card yet.
    bool IsNew = false;

    // The key of the owned finish; throws std::invalid_argument when the
    // entry has no card definition.
    Models::CardVariation CardVariation() const;
};

} // namespace MirelleCommon::Models
