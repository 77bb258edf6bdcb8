/*
 * Checks the codec in both directions against known pairs, then the malformed texts it must refuse
 * and the exact edge of the length limit.
 */
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/codec/Base64.h"
#include "platform/codec/CodecTestSupport.h"

namespace platform::codec {
namespace {

using test::AsText;
using ::testing::HasSubstr;

// The plain texts cover each remainder of length by three; the last case has bytes above 0x7F and
// needs the alphabet's final character.
TEST(Base64Test, EncodesAndDecodesTheStandardVectors) {
  struct Case {
    const char* plain;
    const char* encoded;
  } cases[] = {{"", ""},
               {"f", "Zg=="},
               {"fo", "Zm8="},
               {"foo", "Zm9v"},
               {"foob", "Zm9vYg=="},
               {"fooba", "Zm9vYmE="},
               {"foobar", "Zm9vYmFy"},
               {"\xff\xfe\x3f", "//4/"}};
  for (const auto& c : cases) {
    EXPECT_EQ(Base64Encode(std::string_view(c.plain)), c.encoded) << c.plain;
    EXPECT_EQ(AsText(Base64Decode(c.encoded)), c.plain) << c.encoded;
  }
}

TEST(Base64Test, IgnoresWhitespaceAndRefusesMalformedText) {
  EXPECT_EQ(AsText(Base64Decode(" Zm9v\r\nYmFy\t")), "foobar");
  // "Zm 9" fails because the blank is dropped before the length check, leaving three characters.
  for (const char* bad : {"Zm9", "Zm9v!", "Z===", "Zg=a", "=Zg=", "Zm9vYg=", "====", "Zm 9"}) {
    EXPECT_THROW(Base64Decode(bad), Base64Error) << bad;
  }
}

TEST(Base64Test, RefusesTextPastTheLimitBeforeDecoding) {
  try {
    // Twenty valid characters form whole groups, so only the limit can refuse them; sixteen are
    // just allowed and give 12 bytes.
    Base64Decode(std::string(20, 'A'), 16);
    FAIL() << "expected Base64Error";
  } catch (const Base64Error& e) {
    EXPECT_THAT(e.what(), HasSubstr("longer than the limit of 16"));
  }
  EXPECT_EQ(Base64Decode(std::string(16, 'A'), 16).size(), 12u);
}

}  // namespace
}  // namespace platform::codec
