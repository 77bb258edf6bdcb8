// A set of colours that keeps the order in which colours were added. It holds
// at most the six colours, inline, so building one never allocates. Only
// single colours go in: Colorless or exactly one of the five colour bits.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <vector>

#include "deckrules/Color.h"

namespace MirelleCommon::Models {

class ColorSet {
public:
    ColorSet() = default;
    ColorSet(std::initializer_list<Color> colors)
    {
        for (Color color : colors) {
            insert(color);
        }
    }

    // Adds the colour unless present; true when it was new. Throws
    // std::invalid_argument for a value that is not exactly one colour (a
    // combination of colour bits or a bit outside the five colours).
    bool insert(Color color)
    {
        if (!IsSingleColor(color)) {
            throw std::invalid_argument(
                "not a single colour: " + std::to_string(static_cast<std::int32_t>(color)));
        }
        if (contains(color)) {
            return false;
        }
        // Six single colours exist, so a seventh new one cannot come; the
        // check keeps the slots safe should the colours ever change.
        if (_size == _colors.size()) {
            throw std::invalid_argument("a colour set holds at most six colours");
        }
        _colors[_size++] = color;
        return true;
    }

    // Colorless, or exactly one of the five colour bits.
    static constexpr bool IsSingleColor(Color color)
    {
        const auto bits = static_cast<std::uint32_t>(color);
        return bits <= static_cast<std::uint32_t>(Color::Green) && (bits & (bits - 1)) == 0;
    }

    bool contains(Color color) const
    {
        for (std::size_t i = 0; i < _size; ++i) {
            if (_colors[i] == color) {
                return true;
            }
        }
        return false;
    }

    std::size_t size() const { return _size; }
    bool empty() const { return _size == 0; }
    const Color* begin() const { return _colors.data(); }
    const Color* end() const { return _colors.data() + _size; }
    Color operator[](std::size_t i) const { return _colors[i]; }

    // The colours in insertion order.
    std::vector<Color> Values() const { return {begin(), end()}; }

private:
    std::array<Color, 6> _colors{};
    std::size_t _size = 0;
};

} // namespace MirelleCommon::Models
