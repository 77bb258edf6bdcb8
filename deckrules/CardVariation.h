// The key of one finish of one card. Keys compare by their text form
// "<card id>:<variation id>", so an absent and an empty variation id make the
// same key.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "deckrules/Guid.h"

namespace MirelleCommon::Models {

struct CardVariation {
    Guid CardId;
    std::optional<std::string> VariationId;

    CardVariation() = default;
    CardVariation(Guid cardId, std::optional<std::string> variationId)
        : CardId(cardId), VariationId(std::move(variationId))
    {
    }

    std::string ToString() const;

    // The variation id as it appears in the text form.
    std::string_view VariationText() const
    {
        return VariationId ? std::string_view(*VariationId) : std::string_view();
    }

    friend bool operator==(const CardVariation& a, const CardVariation& b)
    {
        return a.CardId == b.CardId && a.VariationText() == b.VariationText();
    }
};

} // namespace MirelleCommon::Models

// Consistent with equality: the card id and the variation text.
template <>
struct std::hash<MirelleCommon::Models::CardVariation> {
    std::size_t operator()(const MirelleCommon::Models::CardVariation& key) const noexcept
    {
        std::size_t h = std::hash<MirelleCommon::Guid>{}(key.CardId);
        return h ^ (std::hash<std::string_view>{}(key.VariationText()) + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2));
    }
};
