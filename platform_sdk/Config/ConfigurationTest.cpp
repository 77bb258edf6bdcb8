/*
 * Pins down the exact text that settings and requests turn into. The tests cover the encoded
 * client credentials, the choice of login grant, the registration defaults, and the conversion of
 * times and bytes to JSON and back. Expected JSON is compared as literal strings, so renaming or
 * reordering a field on the wire makes a test fail.
 */
#include "platform_sdk/Config/Configuration.h"

#include <gtest/gtest.h>

#include "platform/json/Json.h"
#include "platform_sdk/AuthManagement/LoginRequestBuilder.h"
#include "platform_sdk/AuthManagement/RegisterUserRequestBuilder.h"
#include "platform_sdk/Config/ConfigurationBuilder.h"
#include "platform_sdk/Exceptions/PlatformException.h"
#include "platform_sdk/Model/AppPresence.h"

namespace Brennic::Platform::Sdk {
namespace {

using Config::Configuration;
using Config::ConfigurationBuilder;

TEST(ConfigurationTest, ClientCredentialsAreBase64OfIdColonSecret) {
  EXPECT_EQ(Configuration().BasicAuthBase64, "Og==") << "Base64 of the colon alone";
  // The accented letter is the two bytes C3 A9, so six bytes go in and eight characters come out,
  // with no padding.
  EXPECT_EQ(Configuration::Base64("id:s\xC3\xA9"), "aWQ6c8Op") << "UTF-8 bytes";
  auto c = ConfigurationBuilder()
               .WithClientCredentials("Aladdin", "open sesame")
               .WithPlatformURL("platform.example")
               .WithInstallID("i-1")
               .WithLanguageTranslationToken("tk")
               .Result();
  // "Aladdin:open sesame" is 19 bytes, that is six groups of three and one byte over, hence 28
  // characters ending in two padding signs.
  EXPECT_EQ(c.BasicAuthBase64, "QWxhZGRpbjpvcGVuIHNlc2FtZQ==");
  EXPECT_EQ(c.PlatformURL, "platform.example");
  EXPECT_EQ(c.InstallID, "i-1");
  EXPECT_EQ(c.TranslationKey, "tk");
  // Settings the builder was not asked to change keep their defaults, including the leading slash
  // of this path.
  EXPECT_EQ(c.RegistrationEndpoint, "/accounts/register");
  EXPECT_EQ(c.LoginEndpoint, "auth/oauth/token");
  EXPECT_FALSE(c.EnableVerboseLogs);
}

TEST(ConfigurationTest, LoginRequestBuilderPicksTheFirstUsableGrant) {
  using AuthManagement::LoginRequestBuilder;
  struct Case {
    const char* name;
    LoginRequestBuilder builder;
    const char* json;  // nullptr: Result() throws `error`
    const char* error;
  };
  // The ticket is set last in the first case and still wins, so the grant depends on precedence
  // and not on call order. Fields of the losing grants are written as null. The two failures
  // differ: an email without a password names what is missing, while a password without an email
  // counts as no grant at all.
  const Case cases[] = {
      {"ticket wins over email", LoginRequestBuilder().Email("a@b").Password("pw").Ticket("t1"),
       R"({"grant_type":"exchange","password":null,"username":null,"ticket":"t1","refresh_token":null})", nullptr},
      {"refresh token", LoginRequestBuilder().RefreshToken("r1").Email("a@b"),
       R"({"grant_type":"refresh_token","password":null,"username":null,"ticket":null,"refresh_token":"r1"})", nullptr},
      {"password grant carries ticket and refresh_token as null", LoginRequestBuilder().Email("a@b").Password("pw"),
       R"({"grant_type":"password","password":"pw","username":"a@b","ticket":null,"refresh_token":null})", nullptr},
      {"email only", LoginRequestBuilder().Email("a@b"), nullptr, "LoginRequest cannot be built :: missing password"},
      {"nothing", LoginRequestBuilder().Password("pw"), nullptr,
       "LoginRequest cannot be built :: must have either ticket or email/password"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.json) {
      EXPECT_EQ(platform::json::Write(c.builder.Result()), c.json);
    } else {
      try {
        c.builder.Result();
        // Without this, a builder that wrongly accepted incomplete input would pass the case
        // unnoticed.
        ADD_FAILURE() << "no error";
      } catch (const Exceptions::PlatformException& e) {
        EXPECT_STREQ(e.what(), c.error);
        EXPECT_FALSE(e.Retriable);
      }
    }
  }
}

TEST(ConfigurationTest, RegistrationBuilderDefaultsAndWireNames) {
  // Country, terms and date of birth are left unset to show the constructor's values in the
  // output.
  auto r = AuthManagement::RegisterUserRequestBuilder().Email("e@x").Password("pw").DisplayName("Ann").Result();
  EXPECT_EQ(platform::json::Write(r),
            R"({"email":"e@x","password":"pw","displayName":"Ann","country":"US","acceptedTC":true,)"
            R"("dateOfBirth":"2001-01-01"})");
  // The reverse case: the three defaults are replaced, and the texts never set are written as
  // null, not as empty strings.
  auto none = AuthManagement::RegisterUserRequestBuilder().AcceptedTC(false).Country("FR").DateOfBirth("1990-05-06").Result();
  EXPECT_EQ(platform::json::Write(none),
            R"({"email":null,"password":null,"displayName":null,"country":"FR","acceptedTC":false,)"
            R"("dateOfBirth":"1990-05-06"})");
}

TEST(ConfigurationTest, EpochAndBase64ConvertersRoundTrip) {
  Model::AppPresence p;
  p.Expiry = Model::EpochDateTime::FromUnixSeconds(0);
  p.UpatedAt = Model::EpochDateTime::FromUnixSeconds(1700000000);
  // The length is given because the first byte is zero and would otherwise end the string. The
  // five bytes 00 01 FF 68 69 encode as "AAH/" for the first three and "aGk=" for the last two.
  p.Data.bytes = std::string("\x00\x01\xFFhi", 5);
  const std::string json = platform::json::Write(p);
  // Searches for a fragment, since the full JSON may hold other fields of the record.
  EXPECT_NE(json.find(R"("updatedAt":1700000000,"expiry":0,"data":"AAH/aGk=")"), std::string::npos) << json;
  auto back = platform::json::Read<Model::AppPresence>(json);
  EXPECT_EQ(back.Expiry.UnixSeconds(), 0);
  EXPECT_EQ(back.Expiry.value, std::chrono::sys_seconds{}) << "0 reads as 1970-01-01 00:00 UTC";
  EXPECT_EQ(back.Data, p.Data);

  // Empty text is valid Base64 for no bytes, and a null expiry is accepted without an error.
  auto empty = platform::json::Read<Model::AppPresence>(R"({"data":"","expiry":null})");
  EXPECT_TRUE(empty.Data.empty());
  // Malformed values must raise JsonError; reading them as empty data or as time zero would hide a
  // bad message.
  EXPECT_THROW(platform::json::Read<Model::AppPresence>(R"({"data":"not base64!"})"), platform::json::JsonError);
  EXPECT_THROW(platform::json::Read<Model::AppPresence>(R"({"expiry":"soon"})"), platform::json::JsonError);
}

}  // namespace
}  // namespace Brennic::Platform::Sdk
