#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

namespace engine::detail {

// Helpers for 16-byte identifiers and their hex text.

// Value of one hex digit (either case), or -1.
constexpr int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Byte from two hex digits, or -1 when either is not a hex digit.
constexpr int HexByte(char hi, char lo) {
  const int h = HexValue(hi), l = HexValue(lo);
  return h < 0 || l < 0 ? -1 : h * 16 + l;
}

inline void AppendHexByte(std::string& out, uint8_t v, bool upperCase) {
  const char* digits = upperCase ? "0123456789ABCDEF" : "0123456789abcdef";
  out.push_back(digits[v >> 4]);
  out.push_back(digits[v & 15]);
}

// Hash-table key from 16 bytes that are already well spread.
inline size_t HashBytes16(const std::array<uint8_t, 16>& bytes) {
  uint64_t v = 0;
  for (int i = 0; i < 8; ++i) v |= static_cast<uint64_t>(bytes[i] ^ bytes[i + 8]) << (8 * i);
  return static_cast<size_t>(v);
}

}  // namespace engine::detail
