// A hero as the deck rules see it.
#pragma once

#include <cstdint>
#include <string>

#include "deckrules/Color.h"
#include "deckrules/ColorSet.h"
#include "deckrules/Guid.h"

namespace MirelleCommon::Models {

struct WayriderEntity {
    Guid Id;
    std::string Name;
    std::string FullName;
    // Colour bits; only the five colours are kept (see ColorBits).
    Models::ColorBits Color;
    std::int32_t SortOrder = 0;
    bool Visible = false;
    bool Owned = false;

    ColorSet Colors() const;
};

} // namespace MirelleCommon::Models
