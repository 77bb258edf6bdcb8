// The accounts operations' wire records as the gateway sees them.
#include <gtest/gtest.h>

#include "Scripts/Account/AccountRecords.h"
#include "Scripts/Account/SessionRecords.h"

namespace Corvane::Net {
namespace {

namespace pj = platform::json;
using Account::PersonaType;

TEST(AccountRecords, LinkRequestsWriteTheirEnumerationsOnlyAsNames) {
  LinkSocialAccountRequest social;
  social.SocialAccountToken = "id-token";
  social.ZhetAccountJwt = "jwt";
  EXPECT_EQ(pj::Write(social), R"({"forceKeepAccountTypeOption":null,"socialAccountType":"Google",)"
                               R"("socialAccountToken":"id-token","zhetAccountJwt":"jwt"})");
  social.ForceKeepAccountType = PersonaType::External;
  EXPECT_NE(pj::Write(social).find(R"("forceKeepAccountTypeOption":"External")"), std::string::npos);

  LinkAnonymousAccountRequest anon{"anon-jwt", PersonaType::Anonymous, "install", "pw", "me@x"};
  EXPECT_EQ(pj::Write(anon), R"({"forceKeepAccountTypeOption":"Anonymous","anonymousAccountJwt":"anon-jwt",)"
                             R"("installId":"install","zhetPassword":"pw","zhetUsername":"me@x"})");
  EXPECT_EQ(pj::Write(UnlinkSocialAccountRequest{SocialAccountType::Steam}),
            R"({"socialAccountType":"Steam"})");
  EXPECT_EQ(pj::Write(GetConflictDataRequest{}), "{}");
  EXPECT_EQ(pj::Write(ResolveConflictRequest{"Account"}), R"({"accountTypeToKeep":"Account"})");
}

TEST(AccountRecords, RepliesReadNamesWithoutLetterCaseAndEnumerationsEitherWay) {
  const auto linked = pj::Read<GetLinkedAccountsResponse>(R"({"SocialAccounts":["Google", 0]})");
  EXPECT_EQ(linked.SocialAccounts,
            (std::vector<SocialAccountType>{SocialAccountType::Google, SocialAccountType::Steam}));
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
  EXPECT_EQ(PlayerConflictData::From(conflict.ConflictingPlayerData[1]).PlayerAvatar->Value, "Orm");
  EXPECT_EQ(PlayerConflictData::New().PlayerAvatar->Value, "Pyrelle");
}

TEST(SessionRecords, RequestsWriteTheirExactNamesAndNulls) {
  using namespace Mirelle::Session;
  EXPECT_EQ(pj::Write(LoginAnonRequest{"persona", "dev-1"}),
            R"({"grant_type":"persona","install_id":"dev-1"})");
  EXPECT_EQ(pj::Write(LoginAuthorizationRequest{"authorization_code", "c", "skariths://auth"}),
            R"({"grant_type":"authorization_code","code":"c","redirect_uri":"skariths://auth"})");
  EXPECT_EQ(pj::Write(LoginRequest{"password", "me@x", "pw"}),
            R"({"grant_type":"password","username":"me@x","password":"pw"})");
  EXPECT_EQ(
      pj::Write(ExternalRegisterRequest{"googletoken", "t", std::nullopt, true, "Zed"}),
      R"({"socialType":"googletoken","socialToken":"t","installID":null,"acceptedTC":true,"displayName":"Zed"})");
  const auto grant = pj::Read<PasswordGrantResponse>(
      R"({"ACCESS_TOKEN":"a","refresh_token":"r","persona_id":"p","conflicting_persona_id":"q","extra":1})");
  EXPECT_EQ(grant.AccessToken, "a");
  EXPECT_EQ(grant.RefreshToken, "r");
  EXPECT_EQ(grant.PersonaId, "p");
  EXPECT_EQ(grant.ConflictingPersonaId, "q");
}

}  // namespace
}  // namespace Corvane::Net
