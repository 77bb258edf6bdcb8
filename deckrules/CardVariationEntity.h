// One card copy held in a deck or in a list of cards to show.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "deckrules/CardEntity.h"
#include "deckrules/CardVariation.h"

namespace MirelleCommon::Models {

struct CardVariationEntity {
    std::shared_ptr<Models::CardEntity> CardEntity;
    std::optional<std::string> VariationId;

    CardVariationEntity() = default;
    CardVariationEntity(std::shared_ptr<Models::CardEntity> card, std::optional<std::string> variationId)
        : CardEntity(std::move(card)), VariationId(std::move(variationId))
    {
    }

    // A new key from the card's id and the variation id; throws
    // std::invalid_argument when the entry has no card definition.
    Models::CardVariation CardVariation() const;
    // The card definition; throws std::invalid_argument when there is none.
    const Models::CardEntity& Card() const;

    std::string ToString() const { return CardVariation().ToString(); }

    friend bool operator==(const CardVariationEntity& a, const CardVariationEntity& b)
    {
        return a.CardVariation() == b.CardVariation();
    }
};

} // namespace MirelleCommon::Models

template <>
struct std::hash<MirelleCommon::Models::CardVariationEntity> {
    std::size_t operator()(const MirelleCommon::Models::CardVariationEntity& entity) const
    {
        return std::hash<MirelleCommon::Models::CardVariation>{}(entity.CardVariation());
    }
};
