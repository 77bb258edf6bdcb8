/*
 * Converts between combined colour bits and ordered colour sets, and answers the set tests by
 * folding both sets to bits first. Colorless is 0 and vanishes in that folding, so {Colorless,
 * Red} exactly matches {Red}, and an empty set counts as colourless.
 */
#include "deckrules/ColorUtils.h"

namespace MirelleCommon::Models {

const std::array<Color, 6>& ColorUtils::AllValues()
{
    static constexpr std::array<Color, 6> values{
        Color::Colorless, Color::White, Color::Blue, Color::Black, Color::Red, Color::Green};
    return values;
}

ColorSet ColorUtils::GetColors(Color bits)
{
    ColorSet colors;
    if (bits == Color::Colorless) {
        colors.insert(Color::Colorless);
        return colors;
    }
    for (Color color : AllValues()) {
        // Colorless has to be skipped, since (bits & 0) == 0 holds for any value. Bits 5 give
        // {White, Black}.
        if (color != Color::Colorless && (bits & color) == color) {
            colors.insert(color);
        }
    }
    return colors;
}

Color ColorUtils::GetFlagValue(const ColorSet& colors)
{
    Color bits = Color::Colorless;
    for (Color color : colors) {
        bits |= color;
    }
    return bits;
}

bool ColorUtils::IsWithinFilter(const ColorSet& filter, const ColorSet& test)
{
    return IsWithinFilter(GetFlagValue(filter), GetFlagValue(test));
}

bool ColorUtils::IsExactMatch(const ColorSet& a, const ColorSet& b)
{
    return GetFlagValue(a) == GetFlagValue(b);
}

bool ColorUtils::IsColorless(const ColorSet& colors)
{
    return GetFlagValue(colors) == Color::Colorless;
}

} // namespace MirelleCommon::Models
