// A set of colours that keeps the order in which colours were added. It holds
// at most the six colours, inline, so building one never allocates.
#pragma once

#include <array>
#include <cstddef>
#include <initializer_list>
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

    // Adds the colour unless present; true when it was new.
    bool insert(Color color)
    {
        if (contains(color)) {
            return false;
        }
        _colors[_size++] = color;
        return true;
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
