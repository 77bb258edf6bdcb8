// Colour bits of cards and heroes: a two-colour card has two bits set;
// Colorless (0) is the empty set and is never combined with other bits.
#pragma once

#include <cstdint>

#include <boost/describe/enum.hpp>

namespace MirelleCommon::Models {

enum class Color : std::int32_t {
    Colorless = 0,
    White = 1,
    Blue = 2,
    Black = 4,
    Red = 8,
    Green = 16,
};
BOOST_DESCRIBE_ENUM(Color, Colorless, White, Blue, Black, Red, Green)

constexpr Color operator|(Color a, Color b)
{
    return static_cast<Color>(static_cast<std::int32_t>(a) | static_cast<std::int32_t>(b));
}

constexpr Color operator&(Color a, Color b)
{
    return static_cast<Color>(static_cast<std::int32_t>(a) & static_cast<std::int32_t>(b));
}

constexpr Color& operator|=(Color& a, Color b)
{
    return a = a | b;
}

} // namespace MirelleCommon::Models
