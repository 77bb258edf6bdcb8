// The accounts operations' wire records as the gateway sees them.
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "Scripts/Account/AccountRecords.h"
#include "Scripts/Account/JwtTools.h"
#include "Scripts/Account/SessionRecords.h"
#include "Scripts/Account/SessionService.h"
#include "app/HostileInputTestSupport.h"
#include "net/ApiResponse.h"
#include "platform/codec/Base64.h"

namespace Corvane::Net {
namespace {

namespace pj = platform::json;
using Account::PersonaType;

TEST(AccountRecords, LinkRequestsWriteTheirEnumerationsOnlyAsNames) {
  LinkSocialAccountRequest social;
  social.SocialAccountToken = "id-token";
  social.ZhetAccountJwt = "jwt";
  // The whole text is compared, so member order counts too: the name views come first, then the
  // remaining members as described. No account was chosen, and Unknown has no name, so the option
  // is null.
  EXPECT_EQ(pj::Write(social), R"({"forceKeepAccountTypeOption":null,"socialAccountType":"Google",)"
                               R"("socialAccountToken":"id-token","zhetAccountJwt":"jwt"})");
  social.ForceKeepAccountType = PersonaType::External;
  EXPECT_NE(pj::Write(social).find(R"("forceKeepAccountTypeOption":"External")"), std::string::npos);

  // Aggregate initialisation follows declaration order, in which the password stands before the
  // user name.
  LinkAnonymousAccountRequest anon{"anon-jwt", PersonaType::Anonymous, "install", "pw", "me@x"};
  EXPECT_EQ(pj::Write(anon), R"({"forceKeepAccountTypeOption":"Anonymous","anonymousAccountJwt":"anon-jwt",)"
                             R"("installId":"install","zhetPassword":"pw","zhetUsername":"me@x"})");
  EXPECT_EQ(pj::Write(UnlinkSocialAccountRequest{SocialAccountType::Steam}),
            R"({"socialAccountType":"Steam"})");
  EXPECT_EQ(pj::Write(GetConflictDataRequest{}), "{}");
  EXPECT_EQ(pj::Write(ResolveConflictRequest{"Account"}), R"({"accountTypeToKeep":"Account"})");
}

TEST(AccountRecords, RepliesReadNamesWithoutLetterCaseAndEnumerationsEitherWay) {
  // One element is given by name and one by number; 0 reads as Steam.
  const auto linked = pj::Read<GetLinkedAccountsResponse>(R"({"SocialAccounts":["Google", 0]})");
  EXPECT_EQ(linked.SocialAccounts,
            (std::vector<SocialAccountType>{SocialAccountType::Google, SocialAccountType::Steam}));
  // The two accounts differ on purpose: the first has a named persona, a null date, an upper-case
  // member name and no icon, the second a numeric persona and an icon of its own.
  const auto conflict = pj::Read<LinkSocialAccountResponse>(
      R"({"socialConflictDetected":true,"conflictingPlayerData":[{"personaType":"Account","createdAt":null,)"
      R"("CURRENCYCOINS":5},{"personaType":2,"playerIcon":{"Type":"Wayrider","Value":"Orm"}}]})");
  ASSERT_EQ(conflict.ConflictingPlayerData.size(), 2u);
  const PlayerConflictData& first = conflict.ConflictingPlayerData[0];
  EXPECT_EQ(first.PersonaType, PersonaType::Account);
  EXPECT_FALSE(first.CreatedAt);
  EXPECT_EQ(first.CurrencyCoins, 5);
  EXPECT_FALSE(first.PlayerAvatar) << "read without an icon";
  const PlayerConflictData copy = PlayerConflictData::From(first);
  ASSERT_TRUE(copy.PlayerAvatar);
  EXPECT_EQ(copy.PlayerAvatar->Type, "Wayrider");
  EXPECT_EQ(copy.PlayerAvatar->Value, "Pyrelle");
  // From puts in the default only where the icon is missing, so the second account's "Orm"
  // survives the copy.
  EXPECT_EQ(PlayerConflictData::From(conflict.ConflictingPlayerData[1]).PlayerAvatar->Value, "Orm");
  EXPECT_EQ(PlayerConflictData::New().PlayerAvatar->Value, "Pyrelle");
}

TEST(SessionRecords, RequestsWriteTheirExactNamesAndNulls) {
  using namespace Mirelle::Session;
  // The spelling differs between these requests, from "install_id" here to "installID" in the
  // registration below, so the names cannot be derived from one common rule.
  EXPECT_EQ(pj::Write(LoginAnonRequest{"persona", "dev-1"}),
            R"({"grant_type":"persona","install_id":"dev-1"})");
  EXPECT_EQ(pj::Write(LoginAuthorizationRequest{"authorization_code", "c", "skariths://auth"}),
            R"({"grant_type":"authorization_code","code":"c","redirect_uri":"skariths://auth"})");
  EXPECT_EQ(pj::Write(LoginRequest{"password", "me@x", "pw"}),
            R"({"grant_type":"password","username":"me@x","password":"pw"})");
  // The missing install id is written as null, not left out.
  EXPECT_EQ(
      pj::Write(ExternalRegisterRequest{"googletoken", "t", std::nullopt, true, "Zed"}),
      R"({"socialType":"googletoken","socialToken":"t","installID":null,"acceptedTC":true,"displayName":"Zed"})");
  // Member names match in any letter case, and the unknown member "extra" is passed over without
  // failing the read.
  const auto grant = pj::Read<PasswordGrantResponse>(
      R"({"ACCESS_TOKEN":"a","refresh_token":"r","persona_id":"p","conflicting_persona_id":"q","extra":1})");
  EXPECT_EQ(grant.AccessToken, "a");
  EXPECT_EQ(grant.RefreshToken, "r");
  EXPECT_EQ(grant.PersonaId, "p");
  EXPECT_EQ(grant.ConflictingPersonaId, "q");
}

// The account calls' replies, read as the calls read them: every hostile
// body fails the read, except the empty body, which gives the record's
// defaults as any JSON reply does (an unsuccessful envelope, a grant without
// an access token, which is never stored).
TEST(AccountRecords, HostileRepliesFailTheirRead) {
  using Mirelle::Session::ExternalLoginResponseReader;
  using Mirelle::Session::PasswordGrantResponse;
  using Mirelle::Session::RegisterResponse;
  using Mirelle::Session::RegistrationResponseReader;
  using Mirelle::Session::SessionResponse;
  // The identity replies go through their own readers: "" when one read a
  // value, else its verdict's error.
  auto identity = [](auto reader, auto record) {
    // The lambda is mutable so that the reader gets a record it can change. That captured record
    // is reused from one call to the next, so the result rests on the verdict alone and not on the
    // record's contents.
    return [reader, record](const std::string& text) mutable {
      Tolvar::WebManager::WebResponse reply;
      // A successful status leaves the body as the only reason for a read to fail.
      reply.status = 200;
      auto verdict =
          reader->ReadResponse(reply, std::make_shared<Tolvar::WebManager::MemoryStream>(text), record);
      // An error without a text becomes "?", because an empty result means success here.
      return verdict->State == Tolvar::WebManager::WebHandlerState::Success ? std::string()
                                                                            : verdict->Error.value_or("?");
    };
  };
  // One kind of reply: a valid body, from which the hostile variants are made, and a read function
  // that returns "" on success and an error text otherwise.
  struct Family {
    const char* record;
    std::string valid;
    std::function<std::string(const std::string&)> read;
  };
  const Family families[] = {
      {"linked accounts", R"({"success":true,"payload":{"socialAccounts":["Google"]},"error":null})",
       [](const std::string& t) {
         return Corvane::Test::ReadAsAReply<ApiResponse<GetLinkedAccountsResponse>>(t);
       }},
      {"social link",
       R"({"success":true,"payload":{"socialConflictDetected":true,"conflictingPlayerData":)"
       R"([{"personaType":"Account","createdAt":1700000000000,"currencyCoins":5}]}})",
       [](const std::string& t) {
         return Corvane::Test::ReadAsAReply<ApiResponse<LinkSocialAccountResponse>>(t);
       }},
      {"session start", R"({"success":true,"payload":{"sessionId":"s-1","sessionExpiresAt":1700000000000}})",
       [](const std::string& t) { return Corvane::Test::ReadAsAReply<ApiResponse<SessionResponse>>(t); }},
      {"grant", R"({"access_token":"a","refresh_token":"r","persona_id":"p"})",
       identity(std::make_shared<ExternalLoginResponseReader>(), PasswordGrantResponse{})},
      {"registration", R"({"tokens":{"access_token":"a"},"code":"c","error":0})",
       identity(std::make_shared<RegistrationResponseReader>(), RegisterResponse{})},
  };
  for (const Family& f : families) {
    SCOPED_TRACE(f.record);
    // Checked first, because if the valid body failed as well, the failures of its variants would
    // prove nothing.
    ASSERT_EQ(f.read(f.valid), "") << "the valid reply reads";
    for (const Corvane::Test::HostileInput& in : Corvane::Test::HostileJson(f.valid)) {
      SCOPED_TRACE(in.name);
      if (in.name == "empty") {
        EXPECT_EQ(f.read(in.text), "");
      } else {
        EXPECT_NE(f.read(in.text), "");
      }
    }
  }
}

// Token claims come from outside text too: a token that is not one gives no
// claims, never an error or a partial read.
TEST(AccountRecords, HostileTokensHaveNoClaims) {
  // Wraps a payload as the middle of three dot-separated parts, so that only the payload varies
  // between the tokens built with it.
  auto token = [](const std::string& payload) {
    // Token parts carry no Base64 padding, so trailing '=' signs are removed: a 4-byte payload
    // encodes to 8 characters, of which 6 remain. An empty payload gives an empty middle part, and
    // the loop's empty check keeps back() valid.
    std::string p = platform::codec::Base64Encode(payload);
    while (!p.empty() && p.back() == '=') p.pop_back();
    return "e30." + p + ".sig";
  };
  const std::string valid = R"({"iss":"https://identity.test/auth","zhet-scps":["a"]})";
  // Shows that the wrapper builds a readable token, so that a later rejection is due to the
  // altered input.
  ASSERT_TRUE(Mirelle::Session::JwtTools::GetJwtData(token(valid)));
  std::vector<Corvane::Test::HostileInput> inputs = Corvane::Test::HostileJson(valid);
  // The first group has a sound outer shape with a damaged payload; the entries added by hand
  // break the token itself.
  std::vector<std::pair<std::string, std::string>> tokens;
  for (const auto& in : inputs) tokens.emplace_back(in.name, token(in.text));
  tokens.emplace_back("no dots", "e30");
  // Each part repeats the text used as the first part above, so only the number of parts is wrong.
  tokens.emplace_back("four parts", "e30.e30.e30.e30");
  // 60000 dots delimit 60001 empty parts, a test of how the splitting copes with very many of
  // them.
  tokens.emplace_back("dots only", std::string(60000, '.'));
  tokens.emplace_back("not Base64", "e30.!!!$$.sig");
  // The middle part is 1,048,576 characters of legal Base64; it decodes to 786,432 zero bytes,
  // which are not JSON.
  tokens.emplace_back("huge token", "e30." + std::string(std::size_t{1} << 20, 'A') + ".sig");
  tokens.emplace_back("empty", "");
  for (const auto& [name, text] : tokens) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(Mirelle::Session::JwtTools::GetJwtData(text));
  }
}

}  // namespace
}  // namespace Corvane::Net
