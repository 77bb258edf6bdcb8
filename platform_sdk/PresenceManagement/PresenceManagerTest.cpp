/*
 * Runs PresenceManager with real auth, profile and friend managers against scripted gateway
 * replies, with a fake in place of the realtime service. A test first scripts a reply for a path
 * or seeds the caches, then awaits the promise, and finally checks both the returned presence and
 * the requests the gateway recorded. The helpers share one naming rule, persona "p-" plus account,
 * which links friends, connection states and app presence records.
 */
#include "platform_sdk/PresenceManagement/PresenceManager.h"

#include <gtest/gtest.h>

#include "platform_sdk/AuthManagement/InternalAuth.h"
#include "platform_sdk/Exceptions/PubsubExceptions.h"
#include "platform_sdk/HttpUtilities/RequestException.h"
#include "platform_sdk/SdkTestSupport.h"

namespace Brennic::Platform::Sdk::PresenceManagement {
namespace {

using gateway::ScriptedReply;
using Model::Presence;
using Testing::kStartTime;
using Testing::SdkTest;

// Resolves at once with whatever answer holds at the time of the call, and records the channels of
// each call so that a test can also prove no query was made.
class FakeRealtime : public RealtimePresence {
 public:
  HereNowResult answer;
  std::vector<std::vector<std::string>> asked;
  platform::promise::Promise<HereNowResult> HereNow(const std::vector<std::string>& channels) override {
    asked.push_back(channels);
    return platform::promise::Promise<HereNowResult>::Resolved(answer);
  }
};

class PresenceManagerTest : public SdkTest {
 protected:
  // Members are initialised in the order they are declared, and each manager takes earlier ones,
  // so auth, profiles, friends and presence must stay declared in that order.
  PresenceManagerTest()
      : auth(std::make_shared<AuthManagement::InternalAuth>(MakeConfiguration(), Testing::kFirstRefreshToken)),
        profiles(std::make_shared<ProfileManagement::ProfileManager>(MakeConfiguration(), auth, Sink())),
        friends(std::make_shared<FriendManagement::FriendManager>(auth, MakeConfiguration(), profiles, Sink())),
        presence(MakeConfiguration(), auth, friends, Sink()) {}

  // A friend whose persona is online.
  void AddOnlineFriend(const std::string& account) {
    Model::Friend f;
    f.AccountID = account;
    f.ChannelID = "ch-" + account;
    // The profile has to be present: ConnectionStateDefault finds the persona id through it and
    // would otherwise return the default for this friend.
    f.Profile = Model::Profile{};
    f.Profile->AccountID = account;
    f.Profile->PersonaID = "p-" + account;
    friends->Put(f);
    presence.SetConnectionState("p-" + account, Presence::ONLINE);
  }
  static std::string AppPresenceJson(const std::string& account, int64_t expiry) {
    // Account and persona ids follow AddOnlineFriend, so a record for an added friend finds that
    // friend's online state. The account is pasted in unescaped, so it must not contain quotes or
    // backslashes.
    return R"({"accountId":")" + account + R"(","personaId":"p-)" + account + R"(","gameStatus":"in menu",)" +
           R"("expiry":)" + std::to_string(expiry) + R"(,"data":"aGk="})";
  }

  std::shared_ptr<AuthManagement::InternalAuth> auth;
  std::shared_ptr<ProfileManagement::ProfileManager> profiles;
  std::shared_ptr<FriendManagement::FriendManager> friends;
  PresenceManager presence;
};

TEST(PresenceActionTest, RealtimeActionsMapToConnectionStates) {
  EXPECT_EQ(PresenceManager::FromRealtimeAction("join"), "online");
  EXPECT_EQ(PresenceManager::FromRealtimeAction("leave"), "offline");
  EXPECT_EQ(PresenceManager::FromRealtimeAction("timeout"), "offline");
  // An action without a rule of its own and a missing one both fall through to online.
  EXPECT_EQ(PresenceManager::FromRealtimeAction("state-change"), "online");
  EXPECT_EQ(PresenceManager::FromRealtimeAction(std::nullopt), "online");
}

TEST_F(PresenceManagerTest, MissingAppPresenceFallsBackToTheConnectionState) {
  AddOnlineFriend("friend-1");
  gw().Script("/presence/app-presence", ScriptedReply::Json(R"({"code":404,"error":"none"})", 404));
  auto p = Await(presence.FetchFriendPresence("friend-1"));
  EXPECT_EQ(p.ConnectionState, "online");
  EXPECT_FALSE(p.AppPresence.has_value());
  // Nobody added "stranger" as a friend, so there is no persona to look up and the result is
  // offline.
  EXPECT_EQ(Await(presence.FetchFriendPresence("stranger")).ConnectionState, "offline");

  // An empty body stands for "no record". The earlier 404 fallback was not cached, so this fetch
  // reaches the gateway again.
  gw().Script("/presence/app-presence", ScriptedReply::Json(""));
  EXPECT_EQ(Await(presence.FetchFriendPresence("friend-1")).ConnectionState, "online") << "no record";

  // Only a 404 means "not set". Another HTTP error must reject, even though the friend's
  // connection state is known.
  gw().Script("/presence/app-presence", ScriptedReply::Json(R"({"code":500})", 500));
  auto error = AwaitError(presence.FetchFriendPresence("friend-1"));
  EXPECT_THROW(std::rethrow_exception(error), HttpUtilities::RequestException);
}

TEST_F(PresenceManagerTest, FetchedAppPresenceIsCachedAndAccountIdEscaped) {
  // The ampersand would split the query string if the id were sent raw, so this one account covers
  // both escaping and caching under the unescaped id.
  AddOnlineFriend("a&b");
  gw().Script("/presence/app-presence", ScriptedReply::Json(AppPresenceJson("a&b", kStartTime + 60)));
  auto p = Await(presence.FetchFriendPresence("a&b"));
  ASSERT_TRUE(p.AppPresence.has_value());
  EXPECT_EQ(p.ConnectionState, "online");
  EXPECT_EQ(p.AppPresence->Data.bytes, "hi");
  EXPECT_EQ(gw().RequestsTo("/presence/app-presence").at(0).query, "account-id=a%26b");
  Await(presence.FetchFriendPresence("a&b"));
  // The count stays at one after two fetches, which shows that the first one stored its record.
  EXPECT_EQ(gw().CountTo("/presence/app-presence"), 1u) << "served from the cache";
  EXPECT_TRUE(presence.GetFriendPresence("a&b").AppPresence.has_value());
}

TEST_F(PresenceManagerTest, FetchManyAsksOnlyForUncachedAccountsAndEmptiesTheList) {
  AddOnlineFriend("a");
  AddOnlineFriend("b");
  Model::AppPresence cached;
  cached.AccountId = "a";
  cached.PersonaId = "p-a";
  cached.Expiry = Model::EpochDateTime::FromUnixSeconds(kStartTime + 100);
  // Seeding the map directly makes "a" a cache hit without a request, so it must be missing from
  // the query checked below.
  presence.UpdateAppPresenceMap("a", cached);
  // The reply covers one account of each kind: "b" has a record, "stranger" is listed as a
  // failure, and "c" is not mentioned at all.
  gw().Script("/presence/app-presences",
              ScriptedReply::Json(R"({"appPresences":[)" + AppPresenceJson("b", kStartTime + 100) +
                                  R"(],"failure":[{"AccountID":"stranger","ErrorMessage":"none set"}],"failureCount":1})"));
  auto accounts = std::make_shared<std::vector<std::string>>(std::vector<std::string>{"a", "b", "stranger", "c"});
  auto result = Await(presence.FetchMultipleFriendPresences(accounts));
  auto sent = gw().RequestsTo("/presence/app-presences");
  ASSERT_EQ(sent.size(), 1u);
  // "a" is left out, and the remaining ids keep the order of the input list.
  EXPECT_EQ(sent[0].query, "account-ids=b,stranger,c");
  EXPECT_TRUE(accounts->empty());
  // All four accounts are in the result, whether they came from the cache, the reply, the failure
  // list or the leftovers.
  ASSERT_EQ(result.size(), 4u);
  EXPECT_TRUE(result["a"].AppPresence.has_value());
  EXPECT_TRUE(result["b"].AppPresence.has_value());
  EXPECT_EQ(result["stranger"].ConnectionState, "offline") << "a failure for a non-friend";
  EXPECT_FALSE(result["stranger"].AppPresence.has_value());
  EXPECT_EQ(result["c"].ConnectionState, "offline") << "not answered for";
}

TEST_F(PresenceManagerTest, AppPresenceIsStaleFromItsExpirySecond) {
  // One expiry on each side of the current second and one exactly on it, to pin down that a record
  // is already stale in its expiry second.
  for (auto [account, expiry] : {std::pair{"past", kStartTime - 1}, {"now", kStartTime}, {"later", kStartTime + 1}}) {
    Model::AppPresence p;
    p.AccountId = account;
    p.Expiry = Model::EpochDateTime::FromUnixSeconds(expiry);
    presence.UpdateAppPresenceMap(account, p);
  }
  auto stale = presence.GetAccountsWithStalePresences();
  // Sorted so that the check does not depend on the order in which the map hands back removed
  // entries.
  std::sort(stale.begin(), stale.end());
  EXPECT_EQ(stale, (std::vector<std::string>{"now", "past"}));
  EXPECT_TRUE(presence.CachedAppPresence("later").has_value());
  // The sweep removes what it reports, so "now" is gone from the cache while "later" stays.
  EXPECT_FALSE(presence.CachedAppPresence("now").has_value());
}

TEST_F(PresenceManagerTest, StartUpMarksChannelMembersOnline) {
  auto realtime = std::make_shared<FakeRealtime>();
  Model::SocialSessionToken none;
  Await(presence.InitializeFromSocial(none, realtime));
  EXPECT_TRUE(realtime->asked.empty()) << "no start-up channels: resolved at once";
  AddOnlineFriend("f");
  // AddOnlineFriend marks the persona online, so it is set back to offline; otherwise the check
  // after start-up would pass without any change.
  presence.SetConnectionState("p-f", Presence::OFFLINE);
  EXPECT_EQ(presence.GetFriendPresence("f").ConnectionState, "offline");

  Model::SocialSessionToken token;
  token.PresenceInitChannels = {"ch-1", "ch-2"};
  // "p-x" belongs to no friend, which shows that start-up records personas regardless of the
  // friend list, and from the second channel as well as the first.
  realtime->answer.Members = {{"ch-1", {"p-f"}}, {"ch-2", {"p-x"}}};
  Await(presence.InitializeFromSocial(token, realtime));
  EXPECT_EQ(realtime->asked.back(), token.PresenceInitChannels);
  EXPECT_EQ(presence.GetFriendPresence("f").ConnectionState, "online");
  EXPECT_EQ(presence.ConnectionState("p-x"), "online");

  // The fake still resolves its promise; the rejection comes from InitializeFromSocial acting on
  // the Error flag.
  realtime->answer = HereNowResult{true, 403, "Forbidden", {}};
  auto error = AwaitError(presence.InitializeFromSocial(token, realtime));
  try {
    std::rethrow_exception(error);
  } catch (const Exceptions::PubsubFatalException& e) {
    EXPECT_STREQ(e.what(), "PUBSUB FATAL EXCEPTION 403:Forbidden");
  }
}

TEST_F(PresenceManagerTest, SessionAndSettingsRequests) {
  gw().Script("/pubsub/token",
              ScriptedReply::Json(R"({"authKey":"ak","publishKey":"pk","subscribeKey":"sk","expiresAt":5,)"
                                  R"("presenceInitChannels":["c"],"eventIntakeChannelGroups":["g"]})"));
  auto token = Await(presence.GetSession());
  EXPECT_EQ(token.AuthKey, "ak");
  EXPECT_EQ(token.EventIntakeChannelGroups, std::vector<std::string>{"g"});
  Await(presence.RevokeSession());
  auto sent = gw().RequestsTo("/pubsub/token");
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[0].method, "POST");
  EXPECT_EQ(sent[1].method, "DELETE");
  // The DELETE carries the install id just as the POST does, here the one from the test
  // configuration.
  EXPECT_EQ(sent[1].body, R"({"installID":"install-1"})");

  gw().Script("/presence/settings", ScriptedReply::Json(R"({"socialMode":"STREAM"})"));
  Model::UpdatePresenceSettingsRequest request;
  auto settings = Await(presence.UpdatePresenceSettings(request.WithSocialMode(Model::PresenceSettings::SocialMode_STREAM)));
  EXPECT_EQ(settings.SocialMode, "STREAM");
  // The body holds just the field that was set on the request.
  EXPECT_EQ(gw().RequestsTo("/presence/settings").at(0).body, R"({"socialMode":"STREAM"})");
}

}  // namespace
}  // namespace Brennic::Platform::Sdk::PresenceManagement
