// Checks of rule constructor arguments.
#pragma once

#include <cstdint>
#include <stdexcept>

namespace DeckValidator::Rules {

// The value, or std::invalid_argument with the message when it is below floor.
inline std::int32_t RequireAtLeast(std::int32_t value, std::int32_t floor, const char* message)
{
    if (value < floor) {
        throw std::invalid_argument(message);
    }
    return value;
}

} // namespace DeckValidator::Rules
