#include "platform_sdk/HttpUtilities/Redaction.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>

#include "engine/SanitizerBuild.h"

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
      {"grant_type=refresh_token&refresh_token=abc&x=1",
       "grant_type=refresh_token&refresh_token=[redacted]&x=1"},
      {R"({"displayName":"Ann","accountID":"a1"})", R"({"displayName":"Ann","accountID":"a1"})"},
      // Spacing, case and escapes around members.
      {"{\"PASSWORD\" :\n \"a\\\\\" , \"x\":1}", "{\"PASSWORD\" :\n \"[redacted]\" , \"x\":1}"},
      {"bearer   abc,def; basic\tzz'", "bearer   [redacted],def; basic\t[redacted]'"},
      {"x=1&Password=abc def&ticket=", "x=1&Password=[redacted] def&ticket=[redacted]"},
      // Not members or credentials: other names, values that are not text,
      // names inside longer words, a scheme with nothing after it.
      {R"({"password":12,"passwords":"x","my_ticket":"t"})",
       R"({"password":12,"passwords":"x","my_ticket":"t"})"},
      {"mypassword=abc Basically x Bearer \"q\" Bearer", "mypassword=abc Basically x Bearer \"q\" Bearer"},
      // A cut line: the value runs to the end of the text.
      {R"({"user":"a","password":"secret-and-the-line-is-cu)", R"({"user":"a","password":"[redacted]")"},
      {"", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.in);
    EXPECT_EQ(Redact(c.in), c.out);
  }
}

// What the bound separates: a scan that backtracks or rescans is quadratic
// and takes minutes over a mebibyte, a linear one a few milliseconds. A
// second keeps that apart on a machine busy with other builds. Sanitizers
// slow every memory access many times over: under them the bound is wider.
#if CORVANE_SANITIZED
constexpr auto kLimit = std::chrono::seconds(5);
#else
constexpr auto kLimit = std::chrono::seconds(1);
#endif

// Values of any length take linear time and no stack.
TEST(RedactionTest, MebibyteValuesAreRedactedQuickly) {
  const std::string value(1 << 20, 'A');
  struct Case {
    std::string in;
    std::string out;
  };
  const Case cases[] = {
      {"Authorization: Bearer " + value, "Authorization: Bearer [redacted]"},
      {"Authorization: Basic " + value + "\r\n", "Authorization: Basic [redacted]\r\n"},
      {"password=" + value + "&x=1", "password=[redacted]&x=1"},
      {R"({"password":")" + value + R"("})", R"({"password":"[redacted]"})"},
      {R"({"password":")" + std::string(1 << 19, '\\') + "\"}", R"({"password":"[redacted]"})"},
      {"{\"ticket\":\"" + value, R"({"ticket":"[redacted]")"},
      {std::string(1 << 20, '"'), std::string(1 << 20, '"')},
  };
  int index = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.in.substr(0, 24));
    // The best of three runs, so a busy machine does not decide.
    auto took = std::chrono::steady_clock::duration::max();
    for (int run = 0; run < 3; ++run) {
      const auto start = std::chrono::steady_clock::now();
      const std::string out = Redact(c.in);
      took = std::min(took, std::chrono::steady_clock::now() - start);
      EXPECT_EQ(out, c.out);
    }
    EXPECT_LT(took, kLimit);
    RecordProperty("case" + std::to_string(index++) + "_microseconds",
                   static_cast<int>(std::chrono::duration_cast<std::chrono::microseconds>(took).count()));
  }
}

}  // namespace
}  // namespace Brennic::Platform::Sdk::HttpUtilities
