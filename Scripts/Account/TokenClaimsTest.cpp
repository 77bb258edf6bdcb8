// Token claims and what the account machine reads from them: the payload
// decoding, the persona an issuer gives, and the account-type strings.
#include <gtest/gtest.h>

#include "Scripts/Account/AuthType.h"
#include "Scripts/Account/JwtTools.h"
#include "platform/codec/Base64.h"

namespace Corvane::Account {
namespace {

using Mirelle::Session::JwtTools;

// A token whose middle part is payload in base64url without padding.
std::string TokenOf(const std::string& payload) {
  std::string b = platform::codec::Base64Encode(payload);
  while (!b.empty() && b.back() == '=') b.pop_back();
  for (char& c : b) {
    if (c == '+') c = '-';
    if (c == '/') c = '_';
  }
  return "eyJhbGciOiJub25lIn0." + b + ".sig";
}

TEST(JwtTools, ThePayloadDecodesFromItsMiddlePartOnly) {
  struct Case {
    const char* name;
    std::string token;
    std::optional<std::string> payload;
  };
  const Case cases[] = {
      {"empty token", "", std::nullopt},
      {"one part", "abc", std::nullopt},
      {"two parts", "a.b", std::nullopt},
      {"four parts", "a.b.c.d", std::nullopt},
      {"empty middle part", "a..c", std::string()},
      // "abcdef" is 8 characters of Base64 ("YWJjZGVm"): no padding added.
      {"length 8 needs no padding", "x.YWJjZGVm.y", std::string("abcdef")},
      // "abcd" is "YWJjZA": length 6 gets "==".
      {"length 6 gets two pads", "x.YWJjZA.y", std::string("abcd")},
      {"url alphabet", "x." + TokenOf("\xfb\xff?>").substr(20, 6) + ".y", std::string("\xfb\xff?>")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(JwtTools::DecodeJwt(c.token), c.payload);
  }
  EXPECT_THROW(JwtTools::DecodeJwt("a.!!!!.c"), platform::codec::Base64Error);
}

TEST(JwtTools, ClaimsAreReadWhenTheyDecodeAndAreAbsentOtherwise) {
  EXPECT_EQ(JwtTools::GetJwtIss(TokenOf(R"({"ISS":"https://id/auth/oauth/anon","zhet-scps":["a"]})")),
            "https://id/auth/oauth/anon")
      << "the issuer is matched without regard to letter case";
  auto data = JwtTools::GetJwtData(TokenOf(R"({"iss":"x","zhet-scps":["play","chat"]})"));
  ASSERT_TRUE(data);
  EXPECT_EQ(data->Scopes, (std::vector<std::string>{"play", "chat"}));
  std::string oversized(70000, 'a');
  oversized += ".e30.x";
  const std::vector<std::string> bads = {"a..c",           "a.!!!!.c", TokenOf("not json"),
                                         TokenOf("[1,2]"), "a.b",      oversized};
  for (const std::string& bad : bads) {
    SCOPED_TRACE(bad.substr(0, 40));
    EXPECT_FALSE(JwtTools::GetJwtData(bad));
    EXPECT_FALSE(JwtTools::GetJwtIss(bad));
  }
}

TEST(AccountDetails, TheIssuersEndDecidesThePersona) {
  struct Case {
    const char* issuer;
    PersonaType persona;
    const char* accountType;
  };
  const Case cases[] = {
      {"", PersonaType::Anonymous, "Anonymous"},
      {"https://id/auth/oauth/anon", PersonaType::Anonymous, "Anonymous"},
      {"https://id/auth/oauth/external", PersonaType::External, "googletoken"},
      {"https://id/auth/oauth", PersonaType::Account, "zhet"},
      {"https://id/anon/oauth", PersonaType::Account, "zhet"},
      {"https://id/auth/anonx", PersonaType::Account, "zhet"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.issuer);
    const AccountDetails details(TokenOf(std::string(R"({"iss":")") + c.issuer + R"("})"));
    EXPECT_EQ(details.Persona(), c.persona);
    EXPECT_EQ(details.AccountType(), c.accountType);
  }
  EXPECT_EQ(AccountDetails("not a token").Persona(), PersonaType::Anonymous) << "no claims: no issuer";
}

TEST(AccountDetails, APublisherAccountIsFullyLinkedOnlyWithThePlatformSocialAccount) {
  AccountDetails account(TokenOf(R"({"iss":"https://id/auth/oauth"})"));
  EXPECT_FALSE(account.IsSocialLinked()) << "linked accounts not fetched";
  account.LinkedAccounts = std::vector<Net::SocialAccountType>{Net::SocialAccountType::Steam};
  EXPECT_FALSE(account.IsFullyLinked());
  account.LinkedAccounts->push_back(Net::SocialAccountType::Google);
  EXPECT_TRUE(account.IsFullyLinked());
  const AccountDetails external(TokenOf(R"({"iss":"https://id/auth/oauth/external"})"));
  EXPECT_TRUE(external.IsSocialLinked());
  EXPECT_FALSE(external.IsFullyLinked());
}

TEST(AuthType, ConversionsAreExactAndCaseSensitive) {
  EXPECT_EQ(AuthType::ToEnum("googletoken"), Net::SocialAccountType::Google);
  EXPECT_EQ(AuthType::ToEnum("GoogleToken"), Net::SocialAccountType::Invalid);
  EXPECT_EQ(AuthType::ToEnum("steam"), Net::SocialAccountType::Steam);
  EXPECT_EQ(AuthType::ToEnum("apple"), Net::SocialAccountType::iOS);
  EXPECT_EQ(AuthType::ToEnum(""), Net::SocialAccountType::Invalid);
  EXPECT_EQ(AuthType::PlatformSocialType(), Net::SocialAccountType::Google);
  EXPECT_EQ(AuthType::FromPersona(PersonaType::Unknown), "Unknown");
}

}  // namespace
}  // namespace Corvane::Account
