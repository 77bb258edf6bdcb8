#pragma once

#include <array>
#include <compare>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "engine/math/HexDigits.h"

namespace engine {

// A 128-bit hash value held as 16 bytes. Its text form is 32 lower-case hex
// digits, two per byte, byte 0 first.
struct Hash128 {
  std::array<uint8_t, 16> bytes{};

  constexpr Hash128() = default;
  constexpr explicit Hash128(const std::array<uint8_t, 16>& b) : bytes(b) {}

  // False for the all-zero value (no hash).
  constexpr bool isValid() const {
    for (uint8_t b : bytes)
      if (b != 0) return true;
    return false;
  }

  std::string ToString() const;
  // Exactly 32 hex digits (either case); anything else gives no value.
  static std::optional<Hash128> Parse(std::string_view text);

  // Content hash of the bytes: fast and stable across platforms and runs,
  // NOT for security (it is easy to forge; use a cryptographic digest where
  // an attacker could choose the input).
  static Hash128 Compute(std::span<const uint8_t> data);
  static Hash128 Compute(std::string_view text);

  friend constexpr bool operator==(const Hash128&, const Hash128&) = default;
  friend constexpr auto operator<=>(const Hash128&, const Hash128&) = default;
};

}  // namespace engine

template <>
struct std::hash<engine::Hash128> {
  size_t operator()(const engine::Hash128& h) const noexcept { return engine::detail::HashBytes16(h.bytes); }
};
