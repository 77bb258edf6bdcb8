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

// The bits of the five colours together.
inline constexpr Color AllColorBits = Color::White | Color::Blue | Color::Black | Color::Red | Color::Green;

// The colour of a card or hero record. Whatever is assigned, only the five
// colour bits are kept, so a record made from outside data with stray bits
// looks the same to every rule (a card with only stray bits is colourless).
// It reads as a Color everywhere a Color is expected.
class ColorBits {
public:
    constexpr ColorBits(Models::Color color = Models::Color::Colorless) : _color(color & AllColorBits) {}
    constexpr operator Models::Color() const { return _color; }
    constexpr Models::Color Value() const { return _color; }

private:
    Models::Color _color;
};

} // namespace MirelleCommon::Models
