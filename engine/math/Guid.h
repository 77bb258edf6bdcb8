#pragma once

#include <array>
#include <compare>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/math/HexDigits.h"

namespace engine {

// A 128-bit globally unique identifier in the common 16-byte layout: bytes
// 0-3, 4-5 and 6-7 are a little-endian u32, u16 and u16, written first in the
// text form; bytes 8-15 follow in order. Text: 36 lower-case characters
// "xxxxxxxx-xxxx-4xxx-yxxx-xxxxxxxxxxxx".
struct Guid {
  std::array<uint8_t, 16> bytes{};

  // Source of random bits: each call returns 64 fresh bits.
  using Generator = std::function<uint64_t()>;

  constexpr Guid() = default;
  constexpr explicit Guid(const std::array<uint8_t, 16>& b) : bytes(b) {}

  // The all-zero identifier.
  static constexpr Guid Empty() { return {}; }

  // A random version-4 identifier from the process-wide generator (seeded
  // from the system; safe to call from any thread).
  static Guid NewGuid();
  // The same from the given generator (tests pass a fixed one).
  static Guid NewGuid(const Generator& next64);
  // Replaces the process-wide generator; an empty one restores the default.
  static void SetGenerator(Generator next64);

  // 36-character lower-case hyphenated form.
  std::string ToString() const;
  // Accepts 32 hex digits, optionally hyphenated 8-4-4-4-12 and optionally in
  // braces or parentheses around the hyphenated form; hex in either case.
  // Anything else gives no value.
  static std::optional<Guid> Parse(std::string_view text);

  friend constexpr bool operator==(const Guid&, const Guid&) = default;
  friend constexpr auto operator<=>(const Guid&, const Guid&) = default;
};

}  // namespace engine

template <>
struct std::hash<engine::Guid> {
  size_t operator()(const engine::Guid& g) const noexcept { return engine::detail::HashBytes16(g.bytes); }
};
