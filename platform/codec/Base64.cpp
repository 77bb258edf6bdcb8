/*
 * Encodes three bytes at a time into four characters and decodes through a reverse table built at
 * compile time. Decoding checks the size limit, strips whitespace, checks the length and sets the
 * padding aside before it turns characters into bits.
 */
#include "platform/codec/Base64.h"

#include <array>

namespace platform::codec {
namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

constexpr std::array<int8_t, 256> MakeReverse() {
  std::array<int8_t, 256> r{};
  // Unused entries must be -1, since 0 is the valid value of 'A'.
  for (auto& v : r) v = -1;
  for (int i = 0; i < 64; ++i) r[static_cast<unsigned char>(kAlphabet[i])] = static_cast<int8_t>(i);
  return r;
}
constexpr std::array<int8_t, 256> kReverse = MakeReverse();

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

}  // namespace

std::string Base64Encode(std::span<const std::uint8_t> bytes) {
  std::string out;
  // Rounds up to whole groups: 4 bytes give (4 + 2) / 3 * 4 = 8 characters.
  out.reserve((bytes.size() + 2) / 3 * 4);
  std::size_t i = 0;
  for (; i + 3 <= bytes.size(); i += 3) {
    const uint32_t v = (uint32_t{bytes[i]} << 16) | (uint32_t{bytes[i + 1]} << 8) | bytes[i + 2];
    out += kAlphabet[(v >> 18) & 63];
    out += kAlphabet[(v >> 12) & 63];
    out += kAlphabet[(v >> 6) & 63];
    out += kAlphabet[v & 63];
  }
  const std::size_t rest = bytes.size() - i;
  if (rest == 1) {
    // One byte fills two characters, the second padded with zero bits: 'f' is 0x66, which gives 25
    // and 32, so "Zg==".
    const uint32_t v = uint32_t{bytes[i]} << 16;
    out += kAlphabet[(v >> 18) & 63];
    out += kAlphabet[(v >> 12) & 63];
    out += "==";
  } else if (rest == 2) {
    const uint32_t v = (uint32_t{bytes[i]} << 16) | (uint32_t{bytes[i + 1]} << 8);
    out += kAlphabet[(v >> 18) & 63];
    out += kAlphabet[(v >> 12) & 63];
    out += kAlphabet[(v >> 6) & 63];
    out += '=';
  }
  return out;
}

std::string Base64Encode(std::string_view bytes) {
  return Base64Encode(std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
}

std::vector<std::uint8_t> Base64Decode(std::string_view text, std::size_t maxTextLength) {
  if (text.size() > maxTextLength) {
    throw Base64Error("Base64 text of " + std::to_string(text.size()) + " characters is longer than the limit of " +
                      std::to_string(maxTextLength));
  }
  std::string clean;
  clean.reserve(text.size());
  for (char c : text) {
    if (!IsSpace(c)) clean += c;
  }
  if (clean.size() % 4 != 0) throw Base64Error("Base64 text length is not a multiple of 4");
  // Stops at two, so a third '=' stays among the data and is refused there as an invalid
  // character.
  std::size_t padding = 0;
  while (padding < 2 && padding < clean.size() && clean[clean.size() - 1 - padding] == '=') ++padding;
  std::vector<std::uint8_t> out;
  out.reserve(clean.size() / 4 * 3);
  uint32_t acc = 0;
  int bits = 0;
  const std::size_t dataChars = clean.size() - padding;
  for (std::size_t i = 0; i < dataChars; ++i) {
    const int8_t v = kReverse[static_cast<unsigned char>(clean[i])];
    // The position counts from 0 in the text without its whitespace, not in the caller's text.
    if (v < 0) throw Base64Error("invalid character in Base64 text at position " + std::to_string(i));
    // Old bits are never cleared; they shift out of the unsigned value, and the mask below drops
    // the rest. Over four characters the count of waiting bits runs 6, 4, 2, 0, with a byte
    // written at each of the last three.
    acc = (acc << 6) | static_cast<uint32_t>(v);
    bits += 6;
    if (bits >= 8) {
      bits -= 8;
      out.push_back(static_cast<std::uint8_t>((acc >> bits) & 0xFF));
    }
  }
  return out;
}

}  // namespace platform::codec
