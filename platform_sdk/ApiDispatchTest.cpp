// The realtime listener: platform notices, game-channel messages, presence
// and private messages, against the local realtime service.
#include <gtest/gtest.h>

#include <random>

#include "platform_sdk/Api.h"
#include "platform_sdk/ApiTestSupport.h"
#include "platform_sdk/ChannelManagement/GameChannelManager.h"
#include "platform_sdk/FriendManagement/FriendManager.h"
#include "platform_sdk/PresenceManagement/PresenceManager.h"

namespace Brennic::Platform::Sdk {
namespace {

using gateway::ScriptedReply;
using Testing::ApiTest;
using Testing::kFriendChannel;
using Testing::kIntakeChannel;
using Testing::kTeamChannel;

// The tests drive the listener through the realtime service and read what the host saw from
// trace_, one line for each event. Deliver returns just the lines that its own message caused, so
// several messages can share one connection.
class ApiDispatchTest : public ApiTest {
 protected:
  // Publishes on channel as the platform would and waits until the trace
  // has grown by expected lines (then a little longer, for extras).
  std::vector<std::string> Deliver(const std::string& channel, const std::string& message, std::size_t expected,
                                   const std::string& publisher = "platform") {
    // Remembers where the trace stood, so lines from earlier messages are left out of the result.
    const std::size_t before = trace_.size();
    realtime_->Publish(channel, message, publisher);
    // With expected at 0 this holds at once. It is then the Drain after it that gives an unwanted
    // event the time to show up.
    EXPECT_TRUE(PumpUntil([&] { return trace_.size() >= before + expected; })) << message;
    Drain();
    return {trace_.begin() + static_cast<std::ptrdiff_t>(before), trace_.end()};
  }
};

TEST_F(ApiDispatchTest, NoticesUpdateTheCachesAndRaiseTheirEvents) {
  // The accepted invite below names f2, whose profile is looked up before the friend is stored.
  // This reply supplies it.
  gw().Script("/profile/f2", ScriptedReply::Json(R"({"accountID":"f2","personaID":"pf2","displayName":"Gil"})"));
  auto api = Connected();
  struct Case {
    std::string message;
    std::vector<std::string> events;
  };
  // The cases share one facade and build on each other, so their order matters. Invite o1 is
  // added, removed, then removed again without an event; i1 is revoked, while i2 stays until the
  // acceptance lists it; f2 becomes a friend there and is removed in the last case.
  const Case cases[] = {
      {R"({"type":"gameSubscriptionAdded","payload":{"channelID":"d-g.u.club","channelName":"club","withPresence":true}})",
       {"subscriptionAdded d g u club presence"}},
      {R"({"type":"gameSubscriptionRemoved","payload":{"channelID":"d-g.u.club","channelName":"club"}})",
       {"subscriptionRemoved d-g.u.club"}},
      {R"({"type":"friendInviteSent","payload":{"inviteID":"o1","receiverAccountID":"x"}})", {"outgoingAdded o1"}},
      {R"({"type":"friendInviteRemoved","payload":{"inviteID":"o1"}})", {"outgoingRemoved o1"}},
      {R"({"type":"friendInviteRemoved","payload":{"inviteID":"o1"}})", {}},
      {R"({"type":"friendInviteReceived","payload":{"inviteID":"i1","senderAccountID":"f1"}})", {"incomingAdded i1 Fay"}},
      {R"({"type":"friendInviteReceived","payload":{"inviteID":"i2","senderAccountID":"f1"}})", {"incomingAdded i2 Fay"}},
      {R"({"type":"friendInviteRevoked","payload":{"inviteID":"i1"}})", {"incomingRemoved i1"}},
      {R"({"type":"friendInviteRevoked","payload":{"inviteID":"unknown"}})", {}},
      {R"({"type":"friendInviteAccepted","payload":{"receiverAccountID":"f2","friendChannelID":"friend.f2","removedInviteIDs":["i2"]}})",
       {"incomingRemoved i2", "friendAdded f2"}},
      {R"({"type":"addBlock","payload":{"blockedAccountID":"f1","blockID":"b2"}})", {"blockAdded f1 Fay b2"}},
      {R"({"type":"removeBlock","payload":{"blockID":"b2"}})", {"blockRemoved b2"}},
      {R"({"type":"updatePresenceSettings","payload":{"socialMode":"busy"}})", {"settings busy"}},
      {R"({"type":"appPresenceEventReceived","payload":{"accountId":"stranger"}})", {}},
      {R"({"type":"friendshipRemoved","payload":{"friendAccountID":"stranger"}})", {}},
      {R"({"type":"somethingNew","payload":{}})", {}},
      {R"({"type":"gameChallengeMessage","payload":{}})", {}},
      {R"({"type":"friendshipRemoved","payload":{"friendAccountID":"f2"}})", {"friendRemoved f2"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    // Compares the complete list, so a missing event, an extra one or a swapped order all fail.
    EXPECT_EQ(Deliver(kIntakeChannel, c.message, c.events.size()), c.events);
  }
  EXPECT_TRUE(api->GameChannelManager()->GetGameChannels().size() == 1u) << "club added, then removed";
  // Of the two incoming invites, i1 went by revocation and i2 through removedInviteIDs, so none
  // may be left.
  EXPECT_TRUE(api->FriendManager()->GetIncomingInvites().empty());
  EXPECT_TRUE(api->FriendManager()->GetOutgoingInvites().empty());
  EXPECT_FALSE(api->FriendManager()->GetByAccount("f2").has_value());
  // The stranger is no friend, so the notice must leave no trace in the app presence cache,
  // besides raising no event.
  EXPECT_FALSE(api->PresenceManager()->CachedAppPresence("stranger").has_value());
  // Each announcement shows up at the service as a heartbeat frame. Their results are ignored by
  // the listener, so counting frames is the way to see that they were sent.
  EXPECT_EQ(realtime_->FramesOf("heartbeat").size(), 2u) << "announced for the new subscription and the new friend";
  EXPECT_EQ(LogLinesWith("Message type somethingNew was not explicitly handled by this version of SDK").size(), 1u);
}

TEST_F(ApiDispatchTest, AMessageWithoutTypeIsMalformed) {
  auto api = Connected();
  realtime_->Publish(kIntakeChannel, R"({"payload":{}})", "platform");
  // A malformed message raises no event, so the wait is on the log instead of the trace.
  ASSERT_TRUE(PumpUntil([&] { return !LogLinesWith("MESSAGE HAS NO TYPE FIELD").empty(); }));
  EXPECT_EQ(LogLinesWith("PUBSUB MESSAGE MALFORMED: MESSAGE HAS NO TYPE FIELD").size(), 1u);
  EXPECT_TRUE(trace_.empty());
}

// Every game-channel message the service delivers reaches the host once and
// in order, across cuts of the connection, with its publisher.
TEST_F(ApiDispatchTest, GameChannelMessagesArriveOnceInOrderAcrossCuts) {
  auto api = Connected();
  // The cuts fall at random places in each run. The seed is put in the failure output so that a
  // failing pattern can be repeated.
  const uint32_t seed = std::random_device{}();
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937 random(seed);
  std::vector<std::string> expected;
  for (int i = 0; i < 30; ++i) {
    // Numbers the payloads from 0 to 29, so a lost, repeated or swapped message can be told from
    // the trace.
    realtime_->Publish(kTeamChannel, R"({"type":"gameChannelEvent","payload":{"n":)" + std::to_string(i) + "}}", "pf1");
    expected.push_back("channelMessage team {\"n\":" + std::to_string(i) + "} from pf1");
    // Cuts after about one message in six, straight after publishing, so that the message may
    // still be under way when the connection drops.
    if (random() % 6 == 0) realtime_->CutAll();
  }
  ASSERT_TRUE(PumpUntil([&] { return trace_.size() >= expected.size(); }));
  // Reaching the expected count is not enough: a message delivered twice after a reconnect would
  // come later, and this waits for it before the lists are compared.
  Drain();
  EXPECT_EQ(trace_, expected);
}

TEST_F(ApiDispatchTest, AGameChannelMessageOnAnUnknownChannelIsDroppedAfterOneResync) {
  // The service delivers this channel through the group, but the subscription list does not name
  // it, so the listener gets a message whose channel it can't find.
  realtime_->AddChannelToGroup("egress", "d-g.u.gone");
  auto api = Connected();
  // Taken after connecting, so the list requests made during the connect are not counted.
  const auto lists = gw().CountTo("/pubsub/subscription");
  realtime_->Publish("d-g.u.gone", R"({"type":"gameChannelEvent","payload":{"n":1}})", "pf1");
  // One more list request shows that the lookup asked the platform again before giving up.
  ASSERT_TRUE(PumpUntil([&] { return gw().CountTo("/pubsub/subscription") == lists + 1; }));
  // Game channel messages are handled one after another, so once this one has arrived the unknown
  // one is finished. An error reported for it would stand before this line in the trace.
  Deliver(kTeamChannel, R"({"type":"gameChannelEvent","payload":{"n":2}})", 1);
  EXPECT_EQ(trace_, std::vector<std::string>{"channelMessage team {\"n\":2} from platform"}) << "no error reported";
}

// A teammate's payload that is no object fails the handling of its own
// message: the messages after it on every game channel still arrive.
TEST_F(ApiDispatchTest, AMalformedGameChannelPayloadFailsOnlyItsOwnMessage) {
  // The second channel has to be known in both places: in the group, so that its messages are
  // delivered, and in the scripted list, so that its ID can be looked up.
  realtime_->AddChannelToGroup("egress", "d-g.u.club");
  gw().Script(
      "/pubsub/subscription",
      ScriptedReply::Json(R"({"subscriptions":[{"channelID":"d-g.u.team","channelName":"team",)"
                          R"("withPresence":true},{"channelID":"d-g.u.club","channelName":"club"}]})"));
  auto api = Connected();
  // Covers a string, a null, a missing payload and an array. The missing one is treated as null by
  // the listener.
  const char* malformed[] = {
      R"({"type":"gameChannelEvent","payload":"str"})",
      R"({"type":"gameChannelEvent","payload":null})",
      R"({"type":"gameChannelEvent"})",
      R"({"type":"gameChannelEvent","payload":[1,2]})",
  };
  // Counts up through all eight good messages, so a late line from an earlier round can't pass for
  // the current one.
  int n = 0;
  for (const char* bad : malformed) {
    SCOPED_TRACE(bad);
    realtime_->Publish(kTeamChannel, bad, "pf1");
    // Tries the channel of the bad message and the other one, as both share a single chain: a
    // chain left rejected would silence the two of them.
    for (const char* channel : {kTeamChannel, "d-g.u.club"}) {
      const std::string good = R"({"n":)" + std::to_string(++n) + "}";
      // Compares the text, since comparing the two pointers would say nothing reliable about equal
      // names.
      const std::string name = channel == std::string(kTeamChannel) ? "team" : "club";
      EXPECT_EQ(Deliver(channel, R"({"type":"gameChannelEvent","payload":)" + good + "}", 1, "pf1"),
                std::vector<std::string>{"channelMessage " + name + " " + good + " from pf1"});
    }
  }
  // Each of the four bad payloads must leave its own line, and under the channel it came from.
  EXPECT_EQ(LogLinesWith("Game channel message on d-g.u.team not handled: PUBSUB MESSAGE MALFORMED").size(),
            std::size(malformed));
}

TEST_F(ApiDispatchTest, PresenceOnTheTeamChannelReachesChannelAndFriendCallbacks) {
  auto api = Connected();
  const std::string presence = Testing::kTeamPresenceChannel;
  realtime_->Presence("join", presence, "pf1");
  ASSERT_TRUE(PumpUntil([&] { return trace_.size() >= 2; }));
  Drain();
  // The channel event and the friend event come from separate steps with no fixed order, so the
  // trace is sorted before it is compared.
  std::sort(trace_.begin(), trace_.end());
  EXPECT_EQ(trace_, (std::vector<std::string>{"channelPresence d-g.u.team Fay online", "friendPresence f1 online"}));
  EXPECT_EQ(api->PresenceManager()->ConnectionState("pf1"), "online");
  // Starts the second half with an empty trace, so that its wait can't be met by the events above.
  trace_.clear();

  realtime_->Presence("leave", presence, "px");  // not present: nothing sent
  realtime_->Presence("join", presence, "px");
  ASSERT_TRUE(PumpUntil([&] { return !trace_.empty(); }));
  // The wait ends with the first event; this leaves time for a friend event that should not come.
  Drain();
  EXPECT_EQ(trace_, std::vector<std::string>{"channelPresence d-g.u.team Xan online"}) << "not a friend";
}

// A private message names its sender itself: it is believed only on the
// friendship's channel and for that friend (or the player).
TEST_F(ApiDispatchTest, PrivateMessagesAreAcceptedOnlyFromTheFriendOfTheirChannel) {
  auto api = Connected();
  struct Case {
    std::string channel, sender;
    std::vector<std::string> events;
  };
  // The friend and the player are accepted on the friendship's channel. The third case has a
  // sender who is neither, and the fourth names a real friend but comes in on a channel that
  // belongs to no friendship.
  const Case cases[] = {
      {kFriendChannel, "f1", {"privateMessage hi from f1"}},
      {kFriendChannel, "me", {"privateMessage hi from me"}},
      {kFriendChannel, "x", {}},
      {kIntakeChannel, "f1", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.channel + " " + c.sender);
    const std::string m = R"({"type":"accountPrivateMessage","payload":{"text":"hi","senderProfile":{"accountID":")" +
                          c.sender + R"("}}})";
    EXPECT_EQ(Deliver(c.channel, m, c.events.size()), c.events);
  }
  // A rejected message raises no event, so the log is what shows that both were refused by the
  // sender check and not lost on the way.
  EXPECT_EQ(LogLinesWith("Private message dropped").size(), 2u);
}

}  // namespace
}  // namespace Brennic::Platform::Sdk
