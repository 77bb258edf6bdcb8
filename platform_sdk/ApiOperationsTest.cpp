// The facade's operations for hosts: invites, blocks, game channels, private
// messages and app presence.
#include <gtest/gtest.h>

#include "platform_sdk/Api.h"
#include "platform_sdk/ApiTestSupport.h"
#include "platform_sdk/Exceptions/PubsubExceptions.h"
#include "platform_sdk/FriendManagement/FriendManager.h"
#include "platform_sdk/Model/Channel.h"
#include "platform_sdk/Model/UnixTime.h"
#include "platform_sdk/PresenceManagement/PresenceManager.h"

namespace Brennic::Platform::Sdk {
namespace {

using gateway::ScriptedReply;
using Testing::ApiTest;
using Testing::kTeamChannel;
using Testing::What;

// Adds nothing to ApiTest but a suite name of its own. The scripted gateway, the realtime server,
// the event trace and the pumping helpers used below are inherited.
class ApiOperationsTest : public ApiTest {};

TEST(ChannelTest, IdsAreTakenApart) {
  struct Case {
    const char* id;
    bool presence;
    const char *domain, *game, *user, *name;
  };
  // The part before the first dot holds domain and game, split at dashes, and a third piece is
  // dropped: "d-g-x" gives "d" and "g". After it come user and name, with later parts ignored, so
  // "d-g-x.u.a.b" is named "a". A missing name becomes "internal", but an id without a dot leaves
  // all four strings empty.
  const Case cases[] = {
      {"d-g.u.team", true, "d", "g", "u", "team"},
      {"d.u", false, "d", "", "u", "internal"},
      {"d-g-x.u.a.b", false, "d", "g", "u", "a"},
      {"single", false, "", "", "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    Model::Channel ch(c.id, c.presence);
    EXPECT_EQ(ch.DomainID, c.domain);
    EXPECT_EQ(ch.GameID, c.game);
    EXPECT_EQ(ch.UserID, c.user);
    EXPECT_EQ(ch.Name, c.name);
    EXPECT_EQ(ch.WithPresence, c.presence);
    // Validity follows the name: "d.u" is valid through its default name, while "single" is not.
    EXPECT_EQ(ch.IsValid(), std::string(c.name) != "");
  }
}

TEST_F(ApiOperationsTest, FreeformInvitesGoByDisplayNameOnlyForNameAndNumber) {
  gw().Script("/presence/invite", ScriptedReply::Json(R"({"invite":{"inviteID":"o7"}})"));
  auto api = MakeApi();
  struct Case {
    const char* text;
    const char* member;
  };
  // A display name needs text before the '#' and nothing but digits after it; anything else is
  // sent as an email, even "Ann#12a", which is no address. "A#1#2" still counts as a display name,
  // which fits a split at the last '#' into "A#1" and "2".
  const Case cases[] = {
      {"Ann#1234", "receiverDisplayName"}, {"ann@example.com", "receiverEmail"}, {"Ann#", "receiverEmail"},
      {"#12", "receiverEmail"},            {"Ann#12a", "receiverEmail"},         {"A#1#2", "receiverDisplayName"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    // The scripted reply serves all six cases, but the request log would grow, so it is emptied to
    // let the size check see this case's request alone.
    gw().ClearRequests();
    Pump(api->InviteFriendFreeform(c.text));
    auto sent = gw().RequestsTo("/presence/invite");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_NE(sent[0].body.find(std::string("\"") + c.member + "\":\"" + c.text + "\""), std::string::npos)
        << sent[0].body;
  }
}

TEST_F(ApiOperationsTest, InviteRepliesRaiseTheRightEvents) {
  auto api = Connected();
  // The second reply removes invite i5, and the expected "incomingRemoved i5" depends on the
  // invite being cached beforehand.
  api->FriendManager()->AddIncomingInvite(Model::FriendInviteIncoming{"i5", "f9", "0", std::nullopt});
  struct Case {
    const char* reply;
    std::vector<std::string> events;
  };
  const Case cases[] = {
      {R"({"invite":{"inviteID":"o1"}})", {"outgoingAdded o1"}},
      {R"({"friendship":{"friendAccountID":"f1","channelID":"friend.f1"},"removedFriendInviteIDs":["i5"]})",
       {"incomingRemoved i5", "friendAdded f1"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.reply);
    // Drops the events of the seeding and of the case before, so that the count awaited below
    // starts from zero.
    trace_.clear();
    gw().Script("/presence/invite", ScriptedReply::Json(c.reply));
    Pump(api->InviteFriendByAccountID("f1"));
    // Waiting for the expected count proves that the events arrive; the drain after it gives
    // surplus events time to show up, so the exact comparison can catch them. Order counts too:
    // the invite goes before the friend is added.
    ASSERT_TRUE(PumpUntil([&] { return trace_.size() >= c.events.size(); }));
    Drain();
    EXPECT_EQ(trace_, c.events);
  }
}

TEST_F(ApiOperationsTest, BlocksAreNamedAfterProfilesOrUnknownUser) {
  // Two blocks share account f1, and z has no profile in the fixture's gateway, so one reply
  // covers both the shared lookup and the fallback name.
  gw().Script("/presence/block", ScriptedReply::Json(
                                     R"({"blocks":[{"blockedAccountID":"f1","blockID":"b1"},)"
                                     R"({"blockedAccountID":"f1","blockID":"b2"},{"blockedAccountID":"z","blockID":"b3"}],)"
                                     R"("additionalBlocksExist":true})"));
  auto api = MakeApi();
  auto blocks = api->GetBlocks(10, "");
  Pump(blocks);
  ASSERT_TRUE(blocks.IsResolved()) << What(blocks.Error());
  std::vector<std::string> names;
  for (const auto& b : blocks.Value().Blocks) names.push_back(b.BlockID + " " + b.BlockedDisplayName);
  EXPECT_EQ(names, (std::vector<std::string>{"b1 Fay", "b2 Fay", "b3 <Unknown User>"}));
  EXPECT_TRUE(blocks.Value().AdditionalBlocksExist);
  EXPECT_EQ(gw().CountTo("/profile/multi/accounts"), 1u) << "one profile call for the distinct ids";

  // A failed profile lookup must not fail the block list. Even f1, named "Fay" a moment ago, falls
  // back to the unknown name, so the earlier lookup is not reused here.
  gw().Script("/profile/multi/accounts", ScriptedReply::Json("{}", 500));
  auto failed = api->GetBlocks(10, "");
  Pump(failed);
  ASSERT_TRUE(failed.IsResolved());
  for (const auto& b : failed.Value().Blocks) EXPECT_EQ(b.BlockedDisplayName, "<Unknown User>");
}

TEST_F(ApiOperationsTest, GameChannelsSendReadHistoryAndListMembers) {
  auto api = Connected();
  // No stored messages: no history request, the current time token.
  auto empty = api->GetGameChannelHistory("team", 25);
  Pump(empty);
  ASSERT_TRUE(empty.IsResolved()) << What(empty.Error());
  EXPECT_TRUE(empty.Value().Messages.empty());
  // The expected token is read after the reply. As these tokens count whole seconds, the two match
  // as long as the time source has not passed into another second.
  EXPECT_EQ(empty.Value().ContinuationToken, Api::GetNowPubSub());
  EXPECT_TRUE(realtime_->FramesOf("history").empty());

  // Forty messages, n from 0 to 39, make one full page of 25 and a remainder of 15. Pumping each
  // send before the next keeps them in order.
  for (int i = 0; i < 40; ++i) {
    Pump(api->SendGameChannelMessage(kTeamChannel, {{"n", i}}));
  }
  ASSERT_TRUE(PumpUntil([&] { return trace_.size() == 40; })) << "the player hears its own messages";
  EXPECT_EQ(trace_.back(), "channelMessage team {\"n\":39} from pme");
  // A page holds the newest messages, oldest first: 25 of 40 are n = 15 to 39, so the front is 15.
  auto page = api->GetGameChannelHistory("team", 25);
  Pump(page);
  ASSERT_TRUE(page.IsResolved()) << What(page.Error());
  ASSERT_EQ(page.Value().Messages.size(), 25u);
  EXPECT_EQ(boost::json::serialize(page.Value().Messages.front()), R"({"n":15})");
  // The first page's token continues just before its oldest message. The second page also asks for
  // 25 but gets the 15 left, n = 0 to 14, with no overlap at 15.
  auto older = api->GetGameChannelHistory("team", 25, page.Value().ContinuationToken);
  Pump(older);
  ASSERT_EQ(older.Value().Messages.size(), 15u);
  EXPECT_EQ(boost::json::serialize(older.Value().Messages.back()), R"({"n":14})");

  auto missing = api->GetGameChannelHistory("nope", 5);
  Pump(missing);
  EXPECT_EQ(What(missing.Error()), "PUBSUB CHANNEL NOT FOUND: nope");

  // The member list is put together from realtime presence and a persona lookup, so the profile
  // for "pme" has to be scripted before the call.
  gw().Script("/profile/multi/personas",
              ScriptedReply::Json(R"({"profiles":[{"accountID":"me","personaID":"pme","displayName":"Me"}]})"));
  auto members = api->GetOnlineGameChannelMembers("team");
  Pump(members);
  ASSERT_TRUE(members.IsResolved()) << What(members.Error());
  ASSERT_EQ(members.Value().size(), 1u);
  EXPECT_EQ(members.Value()[0].Profile.PersonaID, "pme");
  EXPECT_EQ(members.Value()[0].Presence.ConnectionState, "online");

  // Taken before the two invalid sends, so the comparison below shows that neither reached the
  // server, whatever number was published earlier.
  const auto published = realtime_->FramesOf("publish").size();
  // The byte E9 opens a three-byte sequence in UTF-8, and here the string ends right after it, so
  // the text cannot be encoded as valid JSON.
  auto invalid = api->SendGameChannelMessage(kTeamChannel, {{"text", "caf\xE9"}});
  Pump(invalid);
  EXPECT_EQ(What(invalid.Error()), "Message not sent: it is not valid UTF-8");
  auto invalidPrivate = api->SendPrivateMessage("f1", Model::PrivateMessage{"caf\xE9", 1, {}, ""});
  Pump(invalidPrivate);
  // The record's writer refuses it first, naming the member.
  EXPECT_NE(What(invalidPrivate.Error()).find("not valid UTF-8"), std::string::npos) << What(invalidPrivate.Error());
  EXPECT_EQ(realtime_->FramesOf("publish").size(), published) << "nothing published";

  // A 500 has no exception of its own as 403 does; it arrives as the fatal one, which carries the
  // status code and the server's text.
  realtime_->Refuse("publish", 500);
  auto refused = api->SendGameChannelMessage(kTeamChannel, {{"n", 99}});
  Pump(refused);
  EXPECT_EQ(What(refused.Error()), "PUBSUB FATAL EXCEPTION 500:refused with 500");
}

// A 403 on a realtime request revokes the session and, 6 seconds later,
// opens a new client on a new token.
TEST_F(ApiOperationsTest, AnUnauthorizedRequestReplacesTheClient) {
  auto api = Connected();
  // Kept so that the wait below can tell the replacement from the client that was refused.
  auto first = api->RealtimeClient();
  realtime_->Refuse("publish", 403);
  auto refused = api->SendGameChannelMessage(kTeamChannel, {{"n", 1}});
  Pump(refused);
  EXPECT_EQ(What(refused.Error()), "PUBSUB UNAUTHORIZED");
  EXPECT_EQ(revokes_->load(), 1);
  // The null check matters: while the session is being replaced there may be no client at all, and
  // null also differs from the first one.
  ASSERT_TRUE(PumpUntil([&] { return api->RealtimeClient() && api->RealtimeClient() != first; }));
  // One session from the initial connect and one for the replacement client.
  EXPECT_EQ(sessions_->load(), 2);
}

TEST_F(ApiOperationsTest, PrivateMessagesGoToFriendsOnly) {
  auto api = Connected();
  // Account x is not among the friends, so there is no channel to use, and both sending and
  // reading history are rejected with the account id in the message.
  auto stranger = api->SendPrivateMessage("x", Model::PrivateMessage{"hi", 1, {}, ""});
  Pump(stranger);
  EXPECT_EQ(What(stranger.Error()), "PUBSUB USER NOT FOUND: ACCOUNT ID x");
  auto history = api->GetPrivateMessageHistory("x", 5);
  Pump(history);
  EXPECT_EQ(What(history.Error()), "PUBSUB USER NOT FOUND: ACCOUNT ID x");

  // A friend without messages is no error: the history resolves empty and still names the friend's
  // channel as its conversation.
  auto none = api->GetPrivateMessageHistory("f1", 5);
  Pump(none);
  ASSERT_TRUE(none.IsResolved()) << What(none.Error());
  EXPECT_TRUE(none.Value().Messages.empty());
  EXPECT_EQ(none.Value().ConversationID, "friend.f1");

  Pump(api->SendPrivateMessage("f1", Model::PrivateMessage{"hello", 1, {}, ""}));
  ASSERT_TRUE(PumpUntil([&] { return !trace_.empty(); }));
  EXPECT_EQ(trace_, std::vector<std::string>{"privateMessage hello from me"}) << "heard back on the friend's channel";
  auto one = api->GetPrivateMessageHistory("f1", 5);
  Pump(one);
  // The message was sent with blank values beside its text and the 1, so the sender profile and
  // conversation id checked here were filled in on the way.
  ASSERT_EQ(one.Value().Messages.size(), 1u);
  EXPECT_EQ(one.Value().Messages[0].Text, "hello");
  EXPECT_EQ(one.Value().Messages[0].SenderProfile.AccountID, "me");
  EXPECT_EQ(one.Value().Messages[0].ConversationID, "friend.f1");
}

TEST_F(ApiOperationsTest, StaleAppPresencesOfFriendsAreReported) {
  auto api = Connected();
  Model::AppPresence expiring;
  expiring.AccountId = "f1";
  // Both entries expire at the tests' start time, so they are stale from the outset. The
  // difference in outcome comes from f1 being a friend and "stranger" not.
  expiring.Expiry = Model::EpochDateTime::FromUnixSeconds(Testing::kStartTime);
  api->PresenceManager()->UpdateAppPresenceMap("f1", expiring);
  api->PresenceManager()->UpdateAppPresenceMap("stranger", expiring);
  ASSERT_TRUE(PumpUntil([&] { return !trace_.empty(); }));
  // Waiting for the first event alone would miss a later one for the stranger; draining first
  // makes the exact comparison meaningful.
  Drain();
  EXPECT_EQ(trace_, std::vector<std::string>{"friendPresence f1 offline"});
  EXPECT_FALSE(api->PresenceManager()->CachedAppPresence("stranger").has_value()) << "removed, not reported";
}

TEST_F(ApiOperationsTest, FriendsComeWithTheirPresence) {
  // Scripted before connecting, so that a presence request made during the connect already gets
  // this reply. The expiry lies far ahead, which keeps the entry from being dropped as stale.
  gw().Script("/presence/app-presences",
              ScriptedReply::Json(R"({"appPresences":[{"accountId":"f1","gameStatus":"in a match","expiry":4000000000}]})"));
  auto api = Connected();
  auto friends = api->GetFriends(true);
  Pump(friends);
  ASSERT_TRUE(friends.IsResolved()) << What(friends.Error());
  ASSERT_EQ(friends.Value().size(), 1u);
  EXPECT_EQ(friends.Value()[0].Profile.DisplayName, "Fay");
  ASSERT_TRUE(friends.Value()[0].Presence.AppPresence.has_value());
  EXPECT_EQ(friends.Value()[0].Presence.AppPresence->GameStatus, "in a match");
  // Connecting may already have fetched the list, so the check compares against a count taken here
  // instead of a fixed number.
  const auto lists = gw().CountTo("/presence/friendship/all");
  Pump(api->GetFriends(false));
  EXPECT_EQ(gw().CountTo("/presence/friendship/all"), lists + 1) << "without the cache the list is fetched again";
}

TEST_F(ApiOperationsTest, DeletingTheSocialTokenSendsTheInstallId) {
  auto api = MakeApi();
  Pump(api->Debug_DeleteSocialToken());
  // Waits for the server's own counter before reading the request log, as it does not rely on the
  // returned promise to show that the delete has arrived.
  ASSERT_TRUE(PumpUntil([&] { return revokes_->load() == 1; }));
  auto sent = gw().RequestsTo("/pubsub/token");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].method, "DELETE");
  EXPECT_EQ(sent[0].body, R"({"installID":"install-1"})");
  // Searching backwards from position 0 can match at the start alone, so this is a prefix test. A
  // missing header becomes an empty string and fails it.
  EXPECT_EQ(sent[0].Header("Authorization").value_or("").rfind("Bearer access-", 0), 0u);
}

TEST_F(ApiOperationsTest, ClearingAppPresenceExpiresItNow) {
  auto api = MakeApi();
  // Clearing is an ordinary presence update, not a delete: it sends an empty game status with an
  // expiry equal to the current time, here the tests' start time.
  Pump(api->ClearAppPresence());
  auto sent = gw().RequestsTo("/presence/app-presence");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_NE(sent[0].body.find("\"expiry\":" + std::to_string(Testing::kStartTime)), std::string::npos) << sent[0].body;
  EXPECT_NE(sent[0].body.find(R"("gameStatus":"")"), std::string::npos);
}

}  // namespace
}  // namespace Brennic::Platform::Sdk
