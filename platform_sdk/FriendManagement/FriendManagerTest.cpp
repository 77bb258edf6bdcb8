/*
 * Runs FriendManager with its auth and profile managers against a scripted gateway, checking both
 * the requests sent and what the caches hold afterwards. A test scripts replies by path first,
 * then makes the call. It waits with Await or AwaitError before it looks at the caches, because
 * they change in promise continuations. Expected values follow from the scripted bodies, so a
 * reply and its checks have to be changed together.
 */
#include "platform_sdk/FriendManagement/FriendManager.h"

#include <gtest/gtest.h>

#include "platform_sdk/AuthManagement/InternalAuth.h"
#include "platform_sdk/Exceptions/ArgumentException.h"
#include "platform_sdk/SdkTestSupport.h"

namespace Brennic::Platform::Sdk::FriendManagement {
namespace {

using gateway::RecordedRequest;
using gateway::ScriptedReply;
using Testing::SdkTest;

// Answers a multi-account profile request with a profile per asked id.
ScriptedReply ProfilesFor(const RecordedRequest& request) {
  // Takes everything after the first equals sign as the comma-separated ids, so it relies on them
  // being the only parameter.
  std::string ids = request.query.substr(request.query.find('=') + 1);
  std::string body = R"({"profiles":[)";
  std::size_t start = 0;
  bool first = true;
  // The comparison includes the end so that the last id, which has no comma after it, is handled
  // too. For "a,b" start runs 0, 2, 4 and the loop stops.
  while (start <= ids.size()) {
    std::size_t comma = ids.find(',', start);
    if (comma == std::string::npos) comma = ids.size();
    const std::string id = ids.substr(start, comma - start);
    if (!first) body += ",";
    first = false;
    body += R"({"accountID":")" + id + R"(","personaID":"p-)" + id + R"(","displayName":"Name )" + id + "\"}";
    start = comma + 1;
  }
  return ScriptedReply::Json(body + "]}");
}

// Gives each test a manager whose caches start out empty.
class FriendManagerTest : public SdkTest {
 protected:
  FriendManagerTest()
      : auth(std::make_shared<AuthManagement::InternalAuth>(MakeConfiguration(), Testing::kFirstRefreshToken)),
        profiles(std::make_shared<ProfileManagement::ProfileManager>(MakeConfiguration(), auth, Sink())),
        friends(auth, MakeConfiguration(), profiles, Sink()) {}

  // Members are built in the order declared here, not in that of the initializer list, so auth
  // must stay before profiles and both before friends.
  std::shared_ptr<AuthManagement::InternalAuth> auth;
  std::shared_ptr<ProfileManagement::ProfileManager> profiles;
  FriendManager friends;
};

TEST_F(FriendManagerTest, FriendListFetchesProfilesInBatchesOfFifty) {
  std::string list = R"({"friends":[)";
  // Makes friends f0 to f119 on channels c0 to c119, so that the last batch is a partial one.
  for (int i = 0; i < 120; ++i) {
    if (i) list += ",";
    list += R"({"friendAccountID":"f)" + std::to_string(i) + R"(","channelID":"c)" + std::to_string(i) +
            R"(","createdAt":"1"})";
  }
  gw().Script("/presence/friendship/all", ScriptedReply::Json(list + "]}"));
  gw().SetHandler("/profile/multi/accounts", ProfilesFor);
  Await(friends.RetrieveFriendList());

  std::vector<std::size_t> batchSizes;
  for (const auto& r : gw().RequestsTo("/profile/multi/accounts")) {
    // One comma fewer than ids in each query, hence the added 1.
    batchSizes.push_back(static_cast<std::size_t>(std::count(r.query.begin(), r.query.end(), ',') + 1));
  }
  // The batches are requested all at once, so the order in which they were recorded is not relied
  // on.
  std::sort(batchSizes.begin(), batchSizes.end());
  EXPECT_EQ(batchSizes, (std::vector<std::size_t>{20, 50, 50}));
  EXPECT_EQ(friends.GetFriends().size(), 120u);
  // Looked up by channel to show that the second map was filled with the profile attached as well.
  auto f77 = friends.GetByChannel("c77");
  ASSERT_TRUE(f77 && f77->Profile);
  EXPECT_EQ(f77->AccountID, "f77");
  EXPECT_EQ(f77->Profile->DisplayName, "Name f77");
}

TEST_F(FriendManagerTest, FailedProfileBatchLeavesTheCacheAsItWas) {
  // Cached beforehand, so the test can tell an untouched cache from one that was cleared or
  // reloaded.
  Model::Friend kept;
  kept.AccountID = "kept";
  kept.ChannelID = "ck";
  friends.Put(kept);
  gw().Script("/presence/friendship/all", ScriptedReply::Json(R"({"friends":[{"friendAccountID":"new"}]})"));
  // The list request succeeds and only the profile step fails, which is the last point before the
  // cache would be cleared.
  gw().Script("/profile/multi/accounts", ScriptedReply::Text("broken", 400));
  AwaitError(friends.RetrieveFriendList());
  EXPECT_TRUE(friends.GetByAccount("kept").has_value());
  EXPECT_FALSE(friends.GetByAccount("new").has_value());
}

TEST_F(FriendManagerTest, InviteIdsAndNamesAreValidatedBeforeAnyRequest) {
  gw().Script("/presence/invite", ScriptedReply::Json(R"({"invite":{"inviteID":"i1"}})"));
  // The longest accepted and the shortest refused length of each kind: 26 and 27 for ids, 60 and
  // 61 for names.
  const std::string id26(26, 'a'), id27(27, 'a'), name60(60, 'n'), name61(61, 'n');
  Await(friends.SendInviteByAccountID(id26));
  Await(friends.SendInviteByPersonaID(id26));
  Await(friends.SendInviteByDisplayName(name60));
  // Well past both limits, to show that the email form is not held to them.
  Await(friends.SendInviteByEmail(std::string(200, 'e')));
  struct Case {
    std::function<void()> call;
    std::string message, param;
  };
  const Case refused[] = {
      {[&] { friends.SendInviteByAccountID(id27); }, "Invalid accountID: " + id27, "accountID"},
      {[&] { friends.SendInviteByAccountID(""); }, "Invalid accountID: ", "accountID"},
      {[&] { friends.SendInviteByPersonaID(id27); }, "Invalid personaID: " + id27, "personaID"},
      {[&] { friends.SendInviteByDisplayName(name61); }, "Invalid displayName: " + name61, "displayName"},
      // Not UTF-8: a stray continuation byte, a cut sequence, an overlong
      // "/", a surrogate.
      {[&] { friends.SendInviteByDisplayName("Ann\x80"); }, "Invalid displayName: not valid UTF-8", "displayName"},
      {[&] { friends.SendInviteByDisplayName("Ann\xC3"); }, "Invalid displayName: not valid UTF-8", "displayName"},
      {[&] { friends.SendInviteByDisplayName("\xC0\xAF"); }, "Invalid displayName: not valid UTF-8", "displayName"},
      {[&] { friends.SendInviteByAccountID("\xED\xA0\x80"); }, "Invalid accountID: not valid UTF-8", "accountID"},
  };
  for (const auto& c : refused) {
    SCOPED_TRACE(c.message);
    try {
      // The returned promise is not awaited: the exception has to come out of the call itself, and
      // a normal return is a failure.
      c.call();
      ADD_FAILURE() << "not refused: " << c.message;
    } catch (const Exceptions::ArgumentException& e) {
      EXPECT_EQ(e.what(), c.message);
      EXPECT_EQ(e.ParamName, c.param);
    }
  }
  // Four requests match the four accepted calls, so none of the refused ones reached the gateway.
  auto sent = gw().RequestsTo("/presence/invite");
  ASSERT_EQ(sent.size(), 4u);
  EXPECT_EQ(sent[0].body, R"({"receiverAccountID":")" + id26 +
                              R"(","receiverPersonaID":null,"receiverDisplayName":null,"receiverEmail":null})");
  EXPECT_EQ(friends.GetOutgoingInvites().size(), 1u) << "the replies all named invite i1";
  EXPECT_TRUE(FriendManager::ValidateDisplayName("\xC3\xA9t\xC3\xA9")) << "characters, not bytes";
}

TEST_F(FriendManagerTest, InvitingSomeoneWhoInvitedYouMakesAFriend) {
  // The reply holds a friendship instead of an invite, which sends SendInvite down its friend
  // branch.
  gw().Script("/presence/invite",
              ScriptedReply::Json(R"({"friendship":{"friendAccountID":"acc-9","channelID":"ch-9"},)"
                                  R"("removedFriendInviteIDs":["in-1"]})"));
  gw().Script("/profile/acc-9", ScriptedReply::Json(R"({"accountID":"acc-9","personaID":"p9","displayName":"Nine"})"));
  auto reply = Await(friends.SendInviteByAccountID("acc-9"));
  ASSERT_TRUE(reply.Friend && reply.Friend->Profile);
  EXPECT_EQ(reply.Friend->Profile->DisplayName, "Nine");
  EXPECT_EQ(reply.RemovedFriendInviteIDs, std::vector<std::string>{"in-1"});
  EXPECT_TRUE(friends.GetByChannel("ch-9").has_value());
  // A finished friendship must not also leave a pending outgoing invite behind.
  EXPECT_TRUE(friends.GetOutgoingInvites().empty());
}

TEST_F(FriendManagerTest, IncomingInvitesKeepOnePerSenderAndDeclineRemoves) {
  gw().Script("/presence/invite/incoming",
              ScriptedReply::Json(R"({"invites":[{"inviteID":"i1","senderAccountID":"s"},)"
                                  R"({"inviteID":"i2","senderAccountID":"s"},{"inviteID":"i3","senderAccountID":"t"}]})"));
  gw().SetHandler("/profile/multi/accounts", ProfilesFor);
  Await(friends.RetrieveIncomingInvites());
  auto invites = friends.GetIncomingInvites();
  // Three invites came from two senders: i2 replaced i1 for s, and i3 stands for t.
  ASSERT_EQ(invites.size(), 2u);
  std::optional<Model::FriendInviteIncoming> removed;
  // An empty id is refused before the cache is searched.
  EXPECT_FALSE(friends.RemoveIncomingInvite("", removed));
  EXPECT_FALSE(friends.RemoveIncomingInvite("i1", removed)) << "replaced by the sender's later invite";

  gw().Script("/presence/invite/decline", ScriptedReply::Json(""));
  auto declined = Await(friends.DeclineFriendInvite("i2"));
  // The declined invite comes back with the profile attached while loading, so the caller can
  // still show the sender's name.
  ASSERT_TRUE(declined && declined->Profile);
  EXPECT_EQ(declined->Profile->DisplayName, "Name s");
  // The request is sent although nothing is cached, which is why two declines are counted below.
  EXPECT_FALSE(Await(friends.DeclineFriendInvite("not-cached")).has_value()) << "resolves once answered";
  EXPECT_EQ(gw().CountTo("/presence/invite/decline"), 2u);
  EXPECT_EQ(gw().RequestsTo("/presence/invite/decline")[0].body, R"({"inviteID":"i2"})");
  EXPECT_EQ(friends.GetIncomingInvites().size(), 1u);
}

TEST_F(FriendManagerTest, BlockQueriesAndEscapedIds) {
  struct Case {
    int32_t max;
    const char* since;
    const char* query;
  };
  // Covers each combination of limit and since, plus a negative limit, a since of blanks only and
  // one that needs escaping.
  const Case cases[] = {{0, "", ""},
                        {10, "", "?limit=10"},
                        {10, "abc", "?limit=10&since=abc"},
                        {0, "abc", "?since=abc"},
                        {-1, "  ", ""},
                        {5, "a&b=c", "?limit=5&since=a%26b%3Dc"}};
  for (const auto& c : cases) EXPECT_EQ(FriendManager::BlocksQuery(c.max, c.since), c.query) << c.max << c.since;

  gw().Script("/presence/block", ScriptedReply::Json(R"({"blocks":[{"blockID":"b1"}],"additionalBlocksExist":true})"));
  auto blocks = Await(friends.GetBlocks(10, "abc"));
  EXPECT_TRUE(blocks.AdditionalBlocksExist);
  // The gateway records the query without its leading question mark.
  EXPECT_EQ(gw().RequestsTo("/presence/block").back().query, "limit=10&since=abc");

  // Scripted under the escaped path, so an unescaped slash would miss this reply.
  gw().Script("/presence/block/b%2F1", ScriptedReply::Json(""));
  Await(friends.RemoveBlock("b/1"));
  EXPECT_EQ(gw().RequestsTo("/presence/block/b%2F1").at(0).method, "DELETE");
}

TEST_F(FriendManagerTest, RemovingAFriendSendsADeleteWithABody) {
  Model::Friend f;
  f.AccountID = "acc-1";
  f.ChannelID = "ch-1";
  friends.Put(f);
  gw().Script("/presence/friendship", ScriptedReply::Json(""));
  Await(friends.RemoveFriend("acc-1"));
  // Not being cached does not stop the request, so the gateway sees two.
  Await(friends.RemoveFriend("never-a-friend"));
  auto sent = gw().RequestsTo("/presence/friendship");
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[0].method, "DELETE");
  EXPECT_EQ(sent[0].body, R"({"removedAccountID":"acc-1"})");
  // Both look-ups are checked, because a removal has to clear the account map and the channel map.
  EXPECT_FALSE(friends.GetByAccount("acc-1").has_value());
  EXPECT_FALSE(friends.GetByChannel("ch-1").has_value());
}

TEST_F(FriendManagerTest, AcceptRevokeOutgoingAndBlock) {
  gw().Script("/presence/invite/accept",
              ScriptedReply::Json(R"({"friendship":{"friendAccountID":"acc-5","channelID":"ch-5","createdAt":"9"},)"
                                  R"("removedFriendInviteIDs":["in-5"]})"));
  gw().Script("/profile/acc-5", ScriptedReply::Json(R"({"accountID":"acc-5","personaID":"p5","displayName":"Five"})"));
  auto accepted = Await(friends.AcceptFriendInvite("in-5"));
  ASSERT_TRUE(accepted.Friend && accepted.Friend->Profile);
  EXPECT_EQ(accepted.Friend->Profile->DisplayName, "Five");
  EXPECT_EQ(accepted.RemovedFriendInviteIDs, std::vector<std::string>{"in-5"});
  // The scripted createdAt value comes through acceptance and profile completion unchanged, as
  // text.
  EXPECT_EQ(friends.GetByAccount("acc-5")->FriendsSinceEpochUTC, "9");
  EXPECT_EQ(gw().RequestsTo("/presence/invite/accept").at(0).body, R"({"inviteID":"in-5"})");

  gw().Script("/presence/invite/outgoing",
              ScriptedReply::Json(R"({"invites":[{"inviteID":"o1","receiverDisplayName":"Ann"},{"inviteID":"o2"}]})"));
  Await(friends.RetrieveOutgoingInvites());
  // Unlike incoming invites, these need no scripted profile reply.
  EXPECT_EQ(friends.GetOutgoingInvites().size(), 2u);
  gw().Script("/presence/invite/revoke", ScriptedReply::Json(""));
  auto revoked = Await(friends.RevokeFriendInvite("o1"));
  ASSERT_TRUE(revoked.has_value());
  EXPECT_EQ(revoked->ReceiverDisplayName, "Ann");
  EXPECT_EQ(friends.GetOutgoingInvites().size(), 1u);

  // Replaces the successful reply for this path, so revoking o2 now fails and o2 has to stay
  // cached.
  gw().Script("/presence/invite/revoke", ScriptedReply::Text("no", 400));
  AwaitError(friends.RevokeFriendInvite("o2"));
  EXPECT_EQ(friends.GetOutgoingInvites().size(), 1u) << "kept until the platform confirms";

  gw().Script("/presence/block", ScriptedReply::Json(R"({"accountID":"me","blockedAccountID":"x","blockID":"b7"})"));
  EXPECT_EQ(Await(friends.BlockUser("x")).BlockID, "b7");
  EXPECT_EQ(gw().RequestsTo("/presence/block").at(0).body, R"({"blockedAccountID":"x"})");

  // An acceptance brings no creation time here, so the friend is expected to carry the test's
  // start time multiplied by 1000, as text.
  const Model::Friend fromAcceptance(Model::FriendInviteAcceptance{"acc-6", "ch-6", {}});
  EXPECT_EQ(fromAcceptance.FriendsSinceEpochUTC, std::to_string(Testing::kStartTime * 1000));
}

}  // namespace
}  // namespace Brennic::Platform::Sdk::FriendManagement
