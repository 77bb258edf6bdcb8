/*
 * Creates identifiers from 64-bit random draws and converts them to and from text. Printing and
 * parsing use the same byte-order table, which is what makes them inverse to each other. The
 * process-wide generator lives in one shared object whose mutex guards both its random engine and
 * the optional replacement.
 */
#include "engine/math/Guid.h"

#include <mutex>
#include <random>

#include "engine/math/HexDigits.h"

namespace engine {

namespace {

// Byte order of the text form: the first three groups are little-endian.
constexpr int kTextOrder[16] = {3, 2, 1, 0, 5, 4, 7, 6, 8, 9, 10, 11, 12, 13, 14, 15};

struct SharedGenerator {
  std::mutex mutex;
  Guid::Generator custom;
  std::mt19937_64 engine;

  SharedGenerator() {
    std::random_device device;
    std::seed_seq seq{device(), device(), device(), device(), device(), device(), device(), device()};
    engine.seed(seq);
  }
};

SharedGenerator& Shared() {
  // Built and seeded on first use; the language makes this initialisation happen once even when
  // threads race.
  static SharedGenerator generator;
  return generator;
}

}  // namespace

Guid Guid::NewGuid(const Generator& next64) {
  Guid g;
  for (int half = 0; half < 2; ++half) {
    const uint64_t bits = next64();
    // The low byte of each draw goes first, so the first draw fills bytes 0-7 and the second bytes
    // 8-15.
    for (int i = 0; i < 8; ++i) g.bytes[half * 8 + i] = static_cast<uint8_t>(bits >> (8 * i));
  }
  // Byte 7 is the high byte of the third group, so its upper digit is printed first there: 0x01
  // becomes 0x41.
  g.bytes[7] = static_cast<uint8_t>((g.bytes[7] & 0x0F) | 0x40);  // version 4
  g.bytes[8] = static_cast<uint8_t>((g.bytes[8] & 0x3F) | 0x80);  // RFC 4122 variant
  return g;
}

Guid Guid::NewGuid() {
  SharedGenerator& shared = Shared();
  std::lock_guard lock(shared.mutex);
  // The replacement runs with the lock held, so it must not call NewGuid() or SetGenerator()
  // itself.
  if (shared.custom) return NewGuid(shared.custom);
  return NewGuid([&shared] { return shared.engine(); });
}

void Guid::SetGenerator(Generator next64) {
  SharedGenerator& shared = Shared();
  std::lock_guard lock(shared.mutex);
  shared.custom = std::move(next64);
}

std::string Guid::ToString() const {
  std::string out;
  out.reserve(36);
  for (int i = 0; i < 16; ++i) {
    if (i == 4 || i == 6 || i == 8 || i == 10) out.push_back('-');
    detail::AppendHexByte(out, bytes[kTextOrder[i]], false);
  }
  return out;
}

std::optional<Guid> Guid::Parse(std::string_view text) {
  // Only the 36-character hyphenated form fits inside the brackets, and the pair must match.
  if (text.size() == 38 && ((text.front() == '{' && text.back() == '}') || (text.front() == '(' && text.back() == ')'))) {
    text = text.substr(1, 36);
  }
  const bool hyphenated = text.size() == 36;
  if (!hyphenated && text.size() != 32) return std::nullopt;
  if (hyphenated && (text[8] != '-' || text[13] != '-' || text[18] != '-' || text[23] != '-')) return std::nullopt;
  Guid g;
  size_t pos = 0;
  for (int i = 0; i < 16; ++i) {
    // Steps over a hyphen whose position was checked above.
    if (hyphenated && (i == 4 || i == 6 || i == 8 || i == 10)) ++pos;
    const int v = detail::HexByte(text[pos], text[pos + 1]);
    if (v < 0) return std::nullopt;
    g.bytes[kTextOrder[i]] = static_cast<uint8_t>(v);
    pos += 2;
  }
  return g;
}

}  // namespace engine
