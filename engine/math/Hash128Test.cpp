/*
 * Exercises the 128-bit hash value from outside: hex text in both directions, refusal of malformed
 * text, and the content hash. Results of the content hash are checked against pinned digests and
 * then used as unordered_map keys, which runs the std::hash specialization and equality together.
 */
#include "engine/math/Hash128.h"

#include <gtest/gtest.h>

#include <unordered_map>
#include <vector>

namespace engine {
namespace {

TEST(Hash128Test, TextIsLowerCaseHexByteZeroFirst) {
  Hash128 h;
  // Multiplying by 17 repeats the index in both nibbles (10 gives 170 = 0xaa), so a wrong byte
  // order shows in the text.
  for (int i = 0; i < 16; ++i) h.bytes[i] = static_cast<uint8_t>(i * 17);  // 00, 11, ..., ff
  EXPECT_EQ(h.ToString(), "00112233445566778899aabbccddeeff");
  EXPECT_EQ(Hash128::Parse("00112233445566778899AABBCCDDEEFF"), h);
  EXPECT_EQ(Hash128().ToString(), std::string(32, '0'));
  EXPECT_FALSE(Hash128().isValid());
  EXPECT_TRUE(h.isValid());
}

TEST(Hash128Test, ParseRejectsAnythingButThirtyTwoHexDigits) {
  // The last three entries are 32 characters long, so they pass the size check and fail on a digit
  // instead.
  for (const char* bad : {"", "0011223344556677889", "00112233445566778899aabbccddeef",
                          "00112233445566778899aabbccddeeff0", "00112233445566778899aabbccddeefg",
                          " 0112233445566778899aabbccddeeff", "0x112233445566778899aabbccddeeff"}) {
    SCOPED_TRACE(bad);
    EXPECT_EQ(Hash128::Parse(bad), std::nullopt);
  }
}

TEST(Hash128Test, ComputeIsStableSpreadAndUsableAsKey) {
  // Pinned values: the hash must not change between builds or platforms.
  EXPECT_EQ(Hash128::Compute("").ToString(), "6c101ced6c48b64617f3d12e9f98fe83");
  EXPECT_EQ(Hash128::Compute("abc").ToString(), "a4c63a520c2aa5e9b9c1a05042c8fdcf");
  const uint8_t abc[] = {'a', 'b', 'c'};
  EXPECT_EQ(Hash128::Compute(std::span<const uint8_t>(abc)), Hash128::Compute("abc"));
  // Length and every byte matter, including trailing zeros.
  const std::vector<std::string> inputs = {"", std::string(1, '\0'), std::string(2, '\0'), "a", "b", "ab", "ba",
                                           "abcdefgh", "abcdefgi", "abcdefgh1", std::string(1000, 'x')};
  std::unordered_map<Hash128, std::string> seen;
  for (const std::string& in : inputs) {
    const Hash128 h = Hash128::Compute(in);
    EXPECT_TRUE(h.isValid());
    // emplace reports false when an equal key is already stored, so a collision between two inputs
    // fails here.
    EXPECT_TRUE(seen.emplace(h, in).second) << "collision for input of size " << in.size();
  }
  // Ordering is by bytes, byte 0 most significant.
  Hash128 low, high;
  low.bytes[15] = 0xff;
  high.bytes[0] = 0x01;
  EXPECT_LT(low, high);
}

}  // namespace
}  // namespace engine
