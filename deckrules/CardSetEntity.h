// A card set. Sets are equal when their ids are, so a set of them holds one
// entry per id.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

#include "deckrules/CardSetName.h"

namespace MirelleCommon::Models {

struct CardSetEntity {
    // The client's card-set number.
    std::int32_t Id = 0;
    CardSetName Name = CardSetName::Cut;
    bool Visible = false;

    friend bool operator==(const CardSetEntity& a, const CardSetEntity& b) { return a.Id == b.Id; }
};

} // namespace MirelleCommon::Models

template <>
struct std::hash<MirelleCommon::Models::CardSetEntity> {
    std::size_t operator()(const MirelleCommon::Models::CardSetEntity& set) const noexcept
    {
        return std::hash<std::int32_t>{}(set.Id);
    }
};
