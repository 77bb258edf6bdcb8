#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>

namespace Corvane {

// Localization keys compare ordinally ignoring case: code point by code
// point after simple upper-casing (ASCII takes a fast path). Transparent, so
// a table is searched with a string_view without a copy.
struct LocKeyHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view key) const noexcept;
};
struct LocKeyEqual {
  using is_transparent = void;
  bool operator()(std::string_view a, std::string_view b) const noexcept;
};

// Key to text, keys ignoring case.
using LocTable = std::unordered_map<std::string, std::string, LocKeyHash, LocKeyEqual>;

}  // namespace Corvane
