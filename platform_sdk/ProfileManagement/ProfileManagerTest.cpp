/*
 * Tests the profile look-ups against the fixture's local server. Each test scripts replies by
 * path, awaits a look-up, then checks the result together with the requests the server recorded,
 * since request counts show whether the cache answered. Scripted paths and expected queries are in
 * escaped form, as they travel.
 */
#include "platform_sdk/ProfileManagement/ProfileManager.h"

#include <gtest/gtest.h>

#include "platform_sdk/AuthManagement/InternalAuth.h"
#include "platform_sdk/SdkTestSupport.h"

namespace Brennic::Platform::Sdk::ProfileManagement {
namespace {

using gateway::ScriptedReply;
using Testing::SdkTest;

// The arguments go into the JSON as they are, so they must not hold quotes or backslashes.
std::string ProfileJson(const std::string& account, const std::string& persona, const std::string& name = "N") {
  return R"({"accountID":")" + account + R"(","personaID":")" + persona + R"(","displayName":")" + name +
         R"(","gameID":"g"})";
}

class ProfileManagerTest : public SdkTest {
 protected:
  ProfileManagerTest()
      : auth(std::make_shared<AuthManagement::InternalAuth>(MakeConfiguration(), Testing::kFirstRefreshToken)),
        profiles(MakeConfiguration(), auth, Sink()) {}

  // Declared before profiles, whose initializer uses it; members are built in the order of
  // declaration.
  std::shared_ptr<AuthManagement::InternalAuth> auth;
  ProfileManager profiles;
};

TEST_F(ProfileManagerTest, MultiLookUpAsksOnlyForMissingIdsAndAppendsCachedOnes) {
  gw().Script("/profile/b", ScriptedReply::Json(ProfileJson("b", "pb")));
  // Puts b in the cache, under b and pb, before the multi look-up.
  Await(profiles.GetProfileByAccountID("b"));
  gw().Script("/profile/multi/accounts",
              ScriptedReply::Json(R"({"failureCount":1,"failures":[{"errorMessage":"gone","userID":"x"}],)"
                                  R"("profiles":[)" + ProfileJson("a", "pa") + "," + ProfileJson("c", "pc") + "]}"));
  auto multi = Await(profiles.GetProfilesByAccountIDs({"a", "b", "c"}));
  auto sent = gw().RequestsTo("/profile/multi/accounts");
  ASSERT_EQ(sent.size(), 1u);
  // b is left out because the cache has it; the comma between the ids stays unescaped.
  EXPECT_EQ(sent[0].query, "accountIDs=a,c");
  EXPECT_EQ(sent[0].Header("Authorization"), "Bearer access-1");
  ASSERT_EQ(multi.Profiles.size(), 3u);
  // Fetched profiles come first, in the order of the reply, and the cached b is last.
  EXPECT_EQ(multi.Profiles[0].AccountID, "a");
  EXPECT_EQ(multi.Profiles[1].AccountID, "c");
  EXPECT_EQ(multi.Profiles[2].AccountID, "b");
  // The counts and failures the service reports pass through next to the profiles.
  EXPECT_EQ(multi.FailureCount, 1);
  ASSERT_EQ(multi.Failures.size(), 1u);
  EXPECT_EQ(multi.Failures[0].ErrorMessage, "gone");

  // Every id cached now, by account and persona ids alike: no request.
  auto cached = Await(profiles.GetProfilesByPersonaIDs({"pa", "pb", "pc"}));
  // The failure reported earlier is not remembered: a result made from the cache alone starts from
  // a fresh ProfileMulti.
  EXPECT_EQ(cached.FailureCount, 0);
  EXPECT_EQ(cached.Profiles.size(), 3u);
  EXPECT_EQ(gw().CountTo("/profile/multi/personas"), 0u);
}

TEST_F(ProfileManagerTest, SingleLookUpsCacheUnderAccountAndPersonaIds) {
  gw().Script("/profile/acc-1", ScriptedReply::Json(ProfileJson("acc-1", "per-1")));
  EXPECT_EQ(Await(profiles.GetProfileByAccountID("acc-1")).PersonaID, "per-1");
  // No reply is scripted for this path; the account look-up above already stored the profile under
  // per-1.
  EXPECT_EQ(Await(profiles.GetProfileByPersonaID("per-1")).AccountID, "acc-1");
  EXPECT_EQ(gw().CountTo("/profile/persona/per-1"), 0u) << "served from the cache";
  EXPECT_EQ(gw().CountTo("/profile/acc-1"), 1u);

  gw().Script("/profile/displayname/Ann+Lee", ScriptedReply::Json(ProfileJson("acc-2", "per-2", "Ann Lee")));
  EXPECT_EQ(Await(profiles.GetProfileByDisplayName("Ann Lee")).DisplayName, "Ann Lee");
  EXPECT_EQ(gw().CountTo("/profile/displayname/Ann+Lee"), 1u);
}

TEST_F(ProfileManagerTest, IdsWithReservedCharactersAreEscaped) {
  // The path is escaped while the reply carries the raw id. Unescaped, the slashes would split the
  // segment and the question mark would start a query.
  gw().Script("/profile/a%2F..%2Fadmin%3Fx%3D1", ScriptedReply::Json(ProfileJson("a/../admin?x=1", "p1")));
  gw().Script("/profile/persona/p%20%26q", ScriptedReply::Json(ProfileJson("acc-q", "p &q")));
  EXPECT_EQ(Await(profiles.GetProfileByAccountID("a/../admin?x=1")).PersonaID, "p1");
  EXPECT_EQ(Await(profiles.GetProfileByPersonaID("p &q")).AccountID, "acc-q");
  gw().Script("/profile/multi/personas", ScriptedReply::Json(R"({"profiles":[]})"));
  // The ids hold the characters that structure the query: a comma would split one id in two, and
  // an ampersand would begin another parameter.
  Await(profiles.GetProfilesByPersonaIDs({"x,y", "z&accountIDs=evil"}));
  auto sent = gw().RequestsTo("/profile/multi/personas");
  ASSERT_EQ(sent.size(), 1u);
  // Only the comma between the two ids is literal; the one inside the first id arrives as %2C.
  EXPECT_EQ(sent[0].query, "personaIDs=x%2Cy,z%26accountIDs%3Devil");
}

TEST_F(ProfileManagerTest, OwnProfileIsReadOnceAndFailuresAreNotCached) {
  gw().Script("/profile", ScriptedReply::Json(R"({"accountID":"me","personaID":"pme","email":"me@x",)"
                                              R"("dataOptIn":true,"presenceSettings":{"socialMode":"PRIVATE"}})"));
  auto own = Await(profiles.GetOwnProfile());
  EXPECT_EQ(own.Email, "me@x");
  EXPECT_TRUE(own.DataOptIn);
  EXPECT_EQ(own.PresenceSettings.SocialMode, "PRIVATE");
  Await(profiles.GetOwnProfile());
  // Two calls, one request: the second was answered from the stored own profile.
  EXPECT_EQ(gw().CountTo("/profile"), 1u);

  gw().Script("/profile/nopersona", ScriptedReply::Json(R"({"accountID":"nopersona"})"));
  // The reply has no persona id, so it is rejected although the account id matches.
  AwaitError(profiles.GetProfileByAccountID("nopersona"));
  AwaitError(profiles.GetProfileByAccountID("nopersona"));
  // Both look-ups reached the server, so the failure left nothing behind in the cache.
  EXPECT_EQ(gw().CountTo("/profile/nopersona"), 2u);
  EXPECT_FALSE(profiles.Cached("nopersona").has_value());
  bool logged = false;
  for (const auto& line : log_->Lines()) {
    // Searched for as a substring, because captured lines begin with the caller's context and end
    // with the error text.
    if (line.find("Failed to retrieve profile for nopersona: ") != std::string::npos) logged = true;
  }
  EXPECT_TRUE(logged);
}

}  // namespace
}  // namespace Brennic::Platform::Sdk::ProfileManagement
