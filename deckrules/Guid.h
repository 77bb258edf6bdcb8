// A 128-bit identifier of cards and heroes, held as the 16 bytes of its
// canonical text (8-4-4-4-12 hexadecimal groups) in reading order, so that
// comparing the bytes compares the fields as unsigned numbers.
#pragma once

#include <array>
#include <compare>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace MirelleCommon {

class Guid {
public:
    constexpr Guid() = default;

    // Parses the canonical text (either case); throws std::invalid_argument
    // on anything else. Usable in constant expressions.
    static constexpr Guid Parse(std::string_view text)
    {
        auto parsed = TryParse(text);
        if (!parsed) {
            throw std::invalid_argument("not a GUID: \"" + std::string(text) + "\"");
        }
        return *parsed;
    }

    static constexpr std::optional<Guid> TryParse(std::string_view text)
    {
        if (text.size() != 36) {
            return std::nullopt;
        }
        Guid guid;
        std::size_t byte = 0;
        for (std::size_t i = 0; i < text.size();) {
            if (i == 8 || i == 13 || i == 18 || i == 23) {
                if (text[i] != '-') {
                    return std::nullopt;
                }
                ++i;
                continue;
            }
            int high = HexValue(text[i]);
            int low = HexValue(text[i + 1]);
            if (high < 0 || low < 0) {
                return std::nullopt;
            }
            guid._bytes[byte++] = static_cast<std::uint8_t>(high * 16 + low);
            i += 2;
        }
        return guid;
    }

    // Canonical lower-case text.
    std::string ToString() const;

    const std::array<std::uint8_t, 16>& Bytes() const { return _bytes; }

    friend constexpr bool operator==(const Guid&, const Guid&) = default;
    friend constexpr std::strong_ordering operator<=>(const Guid&, const Guid&) = default;

private:
    static constexpr int HexValue(char c)
    {
        if (c >= '0' && c <= '9') {
            return c - '0';
        }
        if (c >= 'a' && c <= 'f') {
            return c - 'a' + 10;
        }
        if (c >= 'A' && c <= 'F') {
            return c - 'A' + 10;
        }
        return -1;
    }

    std::array<std::uint8_t, 16> _bytes{};
};

} // namespace MirelleCommon

template <>
struct std::hash<MirelleCommon::Guid> {
    std::size_t operator()(const MirelleCommon::Guid& guid) const noexcept
    {
        std::uint64_t high = 0;
        std::uint64_t low = 0;
        for (int i = 0; i < 8; ++i) {
            high = (high << 8) | guid.Bytes()[i];
            low = (low << 8) | guid.Bytes()[i + 8];
        }
        return std::hash<std::uint64_t>{}(high ^ (low * 0x9e3779b97f4a7c15ULL));
    }
};
