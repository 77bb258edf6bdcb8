// Conversions between colour bits and ordered colour sets.
#pragma once

#include <array>

#include "deckrules/Color.h"
#include "deckrules/ColorSet.h"

namespace MirelleCommon::Models {

class ColorUtils {
public:
    // The six colours in declared order, Colorless first.
    static const std::array<Color, 6>& AllValues();

    // {Colorless} for 0; otherwise the colours whose bits are set, in the
    // order of AllValues().
    static ColorSet GetColors(Color bits);

    // The bitwise OR of the set's colours (0 for an empty set).
    static Color GetFlagValue(const ColorSet& colors);

    // Every colour of test is in filter; a colourless test always is.
    static bool IsWithinFilter(const ColorSet& filter, const ColorSet& test);
    static bool IsExactMatch(const ColorSet& a, const ColorSet& b);
    static bool IsColorless(const ColorSet& colors);

    // The same tests on colour bits, for callers that already hold them.
    static constexpr bool IsWithinFilter(Color filter, Color test) { return (filter | test) == filter; }
};

} // namespace MirelleCommon::Models
