#include "platform_sdk/HttpUtilities/Redaction.h"

#include <gtest/gtest.h>

namespace Brennic::Platform::Sdk::HttpUtilities {
namespace {

TEST(RedactionTest, SecretsBecomeRedacted) {
  struct Case {
    const char* in;
    const char* out;
  };
  const Case cases[] = {
      {"Authorization: Bearer eyJ.abc.def\r\n", "Authorization: Bearer [redacted]\r\n"},
      {"Authorization: Basic Y2xpZW50OnNlY3JldA==", "Authorization: Basic [redacted]"},
      {R"({"grant_type":"password","password":"p\"w","username":"a"})",
       R"({"grant_type":"password","password":"[redacted]","username":"a"})"},
      {R"({"access_token": "at", "refresh_token":"rt","expires_in":3600})",
       R"({"access_token": "[redacted]", "refresh_token":"[redacted]","expires_in":3600})"},
      {R"({"authKey":"a","publishKey":"p","subscribeKey":"s","Ticket":"t"})",
       R"({"authKey":"[redacted]","publishKey":"[redacted]","subscribeKey":"[redacted]","Ticket":"[redacted]"})"},
      {"grant_type=refresh_token&refresh_token=abc&x=1", "grant_type=refresh_token&refresh_token=[redacted]&x=1"},
      {R"({"displayName":"Ann","accountID":"a1"})", R"({"displayName":"Ann","accountID":"a1"})"},
  };
  for (const auto& c : cases) EXPECT_EQ(Redact(c.in), c.out) << c.in;
}

}  // namespace
}  // namespace Brennic::Platform::Sdk::HttpUtilities
