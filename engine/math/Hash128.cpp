#include "engine/math/Hash128.h"

#include "engine/math/HexDigits.h"

namespace engine {

std::string Hash128::ToString() const {
  std::string out;
  out.reserve(32);
  for (uint8_t b : bytes) detail::AppendHexByte(out, b, false);
  return out;
}

std::optional<Hash128> Hash128::Parse(std::string_view text) {
  if (text.size() != 32) return std::nullopt;
  Hash128 h;
  for (size_t i = 0; i < 16; ++i) {
    const int v = detail::HexByte(text[2 * i], text[2 * i + 1]);
    if (v < 0) return std::nullopt;
    h.bytes[i] = static_cast<uint8_t>(v);
  }
  return h;
}

namespace {

constexpr uint64_t kPrime1 = 0x9E3779B185EBCA87ull;
constexpr uint64_t kPrime2 = 0xC2B2AE3D27D4EB4Full;
constexpr uint64_t kPrime3 = 0x165667B19E3779F9ull;
constexpr uint64_t kPrime4 = 0x85EBCA77C2B2AE63ull;

constexpr uint64_t Rotl(uint64_t v, int r) { return (v << r) | (v >> (64 - r)); }

// Final avalanche: every input bit affects every output bit.
constexpr uint64_t Mix(uint64_t v) {
  v ^= v >> 33;
  v *= 0xFF51AFD7ED558CCDull;
  v ^= v >> 33;
  v *= 0xC4CEB9FE1A85EC53ull;
  v ^= v >> 33;
  return v;
}

}  // namespace

// Two 64-bit lanes over little-endian 8-byte words (the tail zero-padded),
// each with its own multiply-rotate step, crossed and avalanched at the end
// together with the length.
Hash128 Hash128::Compute(std::span<const uint8_t> data) {
  const uint64_t len = data.size();
  uint64_t a = kPrime1 ^ len;
  uint64_t b = kPrime2 + len;
  for (size_t i = 0; i < data.size(); i += 8) {
    uint64_t word = 0;
    for (size_t j = 0; j < 8 && i + j < data.size(); ++j) word |= static_cast<uint64_t>(data[i + j]) << (8 * j);
    a = Rotl(a ^ (word * kPrime3), 31) * kPrime1;
    b = Rotl(b + (word * kPrime4), 29) * kPrime2 + a;
  }
  a += b;
  b ^= a;
  a = Mix(a ^ len);
  b = Mix(b + a);
  Hash128 h;
  for (int i = 0; i < 8; ++i) {
    h.bytes[i] = static_cast<uint8_t>(a >> (8 * i));
    h.bytes[i + 8] = static_cast<uint8_t>(b >> (8 * i));
  }
  return h;
}

Hash128 Hash128::Compute(std::string_view text) {
  return Compute(std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}

}  // namespace engine
