/*
 * Checks the text layout, parsing, and random creation of identifiers. Fixed generators make the
 * version and variant bits and the byte order predictable, while the default generator is checked
 * only for format, round trip and uniqueness. The last test changes process-wide state and puts it
 * back.
 */
#include "engine/math/Guid.h"

#include <gtest/gtest.h>

#include <unordered_set>

namespace engine {
namespace {

Guid Sequential() {
  Guid g;
  // Each byte equals its index, so the printed text shows directly which byte lands where.
  for (int i = 0; i < 16; ++i) g.bytes[i] = static_cast<uint8_t>(i);
  return g;
}

TEST(GuidTest, TextWritesTheFirstThreeGroupsLittleEndian) {
  const Guid g = Sequential();
  EXPECT_EQ(g.ToString(), "03020100-0504-0706-0809-0a0b0c0d0e0f");
  EXPECT_EQ(Guid::Parse("03020100-0504-0706-0809-0a0b0c0d0e0f"), g);
  EXPECT_EQ(Guid::Parse("03020100-0504-0706-0809-0A0B0C0D0E0F"), g);
  EXPECT_EQ(Guid::Parse("030201000504070608090a0b0c0d0e0f"), g);
  EXPECT_EQ(Guid::Parse("{03020100-0504-0706-0809-0a0b0c0d0e0f}"), g);
  EXPECT_EQ(Guid::Empty().ToString(), "00000000-0000-0000-0000-000000000000");
  EXPECT_EQ(Guid::Parse("00000000-0000-0000-0000-000000000000"), Guid::Empty());
}

TEST(GuidTest, ParseRejectsMalformedText) {
  // The inputs cover wrong lengths, a wrong separator, a misplaced hyphen, a non-hex digit and
  // mismatched brackets.
  for (const char* bad : {"", "03020100-0504-0706-0809-0a0b0c0d0e0", "03020100-0504-0706-0809-0a0b0c0d0e0f0",
                          "03020100+0504-0706-0809-0a0b0c0d0e0f", "0302010-00504-0706-0809-0a0b0c0d0e0f",
                          "g3020100-0504-0706-0809-0a0b0c0d0e0f", "{03020100-0504-0706-0809-0a0b0c0d0e0f)",
                          "030201000504070608090a0b0c0d0e0"}) {
    SCOPED_TRACE(bad);
    EXPECT_EQ(Guid::Parse(bad), std::nullopt);
  }
}

TEST(GuidTest, NewGuidIsVersion4AndRoundTrips) {
  uint64_t counter = 0;
  const Guid::Generator allOnes = [&counter] {
    ++counter;
    return ~uint64_t{0};
  };
  const std::string text = Guid::NewGuid(allOnes).ToString();
  // One identifier takes exactly two 64-bit draws.
  EXPECT_EQ(counter, 2u);
  // All-one bits show which bits are cleared: ff becomes 4f in byte 7 and bf in byte 8.
  EXPECT_EQ(text, "ffffffff-ffff-4fff-bfff-ffffffffffff");
  EXPECT_EQ(Guid::NewGuid([] { return uint64_t{0}; }).ToString(), "00000000-0000-4000-8000-000000000000");

  std::unordered_set<Guid> seen;
  for (int i = 0; i < 200; ++i) {
    const Guid g = Guid::NewGuid();
    const std::string s = g.ToString();
    ASSERT_EQ(s.size(), 36u);
    // Index 14 starts the third group and index 19 the fourth.
    EXPECT_EQ(s[14], '4');
    EXPECT_TRUE(s[19] == '8' || s[19] == '9' || s[19] == 'a' || s[19] == 'b') << s;
    EXPECT_EQ(Guid::Parse(s), g);
    EXPECT_TRUE(seen.insert(g).second);
  }
}

TEST(GuidTest, ProcessGeneratorCanBeReplacedAndRestored) {
  Guid::SetGenerator([] { return uint64_t{0x0123456789abcdefull}; });
  const Guid fixed = Guid::NewGuid();
  EXPECT_EQ(fixed, Guid::NewGuid());
  // Stored low byte first, the value begins ef cd ab 89, and the first group prints reversed as
  // 89abcdef. Byte 7 turns from 01 into 41, and byte 8 from ef into af.
  EXPECT_EQ(fixed.ToString(), "89abcdef-4567-4123-afcd-ab8967452301");
  // Without this the constant generator would stay in place for later tests in the same process.
  Guid::SetGenerator(nullptr);
  EXPECT_NE(Guid::NewGuid(), Guid::NewGuid());
}

}  // namespace
}  // namespace engine
