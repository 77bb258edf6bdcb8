/*
 * Checks the coder's wire format against JSON literals and hand-written expected values. One test
 * walks a table of maps that must decode, each with its own check, and a second walks maps that
 * must throw. In both, the literal is parsed into a map and handed to Decode, so the fallback to
 * chat runs whenever a map does not read as its own kind. The remaining tests compare serialized
 * output, read a deck share back and exercise the queries of the message records. No test leaves
 * anything behind for another, so their order does not matter.
 */
#include "social/MessageCoder.h"

#include <cmath>
#include <functional>
#include <string>

#include <gtest/gtest.h>
#include <boost/json/parse.hpp>
#include <boost/json/serialize.hpp>

#include "net/Heartbeat.h"
#include "social/SystemMessages.h"

namespace Corvane::Net::Coders {
namespace {

using Rank = GameConstants::TeamRank;

// The text must be valid JSON with an object at the top level. A syntax error throws something
// other than MessageDecodeError, so a mistyped literal cannot pass for an expected decoding
// failure.
MessageCoder::Map MapOf(const char* json) { return boost::json::parse(json).as_object(); }

// The clock value is cut to whole milliseconds before conversion. Comparing a decoded time with it
// for equality holds only while the heartbeat's value stays the same between decoding and check.
DateTime ServerNow() {
  return MessageCoder::FromEpochMs(static_cast<int64_t>(std::trunc(Heartbeat::LastEpochMs())));
}

// Accepts T and types derived from it. The reference points into the object owned by m, so it must
// not outlive that pointer.
template <class T>
const T& As(const ChannelMessagePtr& m) {
  const T* typed = dynamic_cast<const T*>(m.get());
  // The cast yields null for another kind and for an empty pointer alike. Throwing ends the test
  // here, before a check could read through null.
  if (!typed) throw std::runtime_error("decoded as another kind");
  return *typed;
}

// One row of the decoding table: the check receives the decoded message and runs only after
// decoding has succeeded.
struct DecodeCase {
  const char* name;
  const char* json;
  std::function<void(const ChannelMessagePtr&)> check;
};

TEST(MessageCoderTest, EveryKindDecodesToItsFields) {
  const MessageCoder coder;
  const DecodeCase cases[] = {
      {"chat line",
       R"({"type":"CHAT_MESSAGE","externalPlayerId":"p1","chatText":"hi","timeStamp":637134336000000000})",
       [](const ChannelMessagePtr& m) {
         const auto& c = As<ChatMessage>(m);
         EXPECT_EQ(c.SenderExternalPlayerId, "p1");
         EXPECT_EQ(c.Message, "hi");
         // The epoch lies at 621355968000000000 ticks, and 1577836800000 ms at 10000 ticks each
         // add 15778368000000000, which gives the 637134336000000000 in the map.
         EXPECT_EQ(c.Timestamp(), MessageCoder::FromEpochMs(1577836800000));
         EXPECT_FALSE(c.IsSystemMessage());
         EXPECT_EQ(c.MuteTargetPlayerId(), "p1");
       }},
      {"deck share",
       R"({"type":"DECK_SHARE_MESSAGE","externalPlayerId":null,"chatText":"!x","timeStamp":"5"})",
       [](const ChannelMessagePtr& m) {
         const auto& c = As<DeckShareMessage>(m);
         // The key is present with a null value, which satisfies the presence rule and reads as
         // the empty string.
         EXPECT_EQ(c.MuteTargetPlayerId(), "");
         // Numeric text is accepted as a time, so "5" becomes 5 ticks.
         EXPECT_EQ(MessageCoder::ToTicks(c.Timestamp()), 5);
       }},
      {"no type is chat", R"({"externalPlayerId":"p","chatText":"t","timeStamp":0})",
       [](const ChannelMessagePtr& m) {
         EXPECT_EQ(As<ChatMessage>(m).Timestamp(), MessageCoder::FromTicks(0));
       }},
      {"unknown type with chat keys is chat",
       R"({"type":"NEW_KIND","externalPlayerId":"p","chatText":"t","timeStamp":1.6})",
       [](const ChannelMessagePtr& m) {
         // 1.6 rounds to 2; cutting off the fraction would give 1.
         EXPECT_EQ(MessageCoder::ToTicks(As<ChatMessage>(m).Timestamp()), 2);
       }},
      {"left with nobody", R"({"type":"PLAYER_LEFT"})",
       [](const ChannelMessagePtr& m) {
         const auto& c = As<PlayerLeftMessage>(m);
         EXPECT_EQ(c.Player.ExternalPlayerId, "");
         EXPECT_EQ(c.Player.DisplayName, "");
         // This map has no time at all and still decodes, dated by the server clock. The duel
         // kinds are stricter: a DUEL_EXPIRED without a time is among the failing maps below.
         EXPECT_EQ(c.Timestamp(), ServerNow());
         EXPECT_TRUE(c.IsSystemMessage());
         EXPECT_EQ(c.MuteTargetPlayerId(), "");
       }},
      {"joined at epoch",
       R"({"type":"PLAYER_JOINED","timeStamp":0,"player":{"externalPlayerId":"a","displayName":"A"},
                             "initiator":{"externalPlayerId":"b","displayName":"B"}})",
       [](const ChannelMessagePtr& m) {
         const auto& c = As<PlayerJoinedMessage>(m);
         // A time of 0 counts as present and means the epoch, so it must not be mistaken for a
         // missing time and replaced by the server clock.
         EXPECT_EQ(c.Timestamp(), MessageCoder::FromEpochMs(0));
         EXPECT_EQ(c.Player.DisplayName, "A");
         EXPECT_EQ(c.Initiator.ExternalPlayerId, "b");
       }},
      {"player not an object names nobody", R"({"type":"PLAYER_KICKED_BY_ADMIN","player":"x"})",
       [](const ChannelMessagePtr& m) {
         EXPECT_EQ(As<AdminPlayerKickedMessage>(m).Player.ExternalPlayerId, "");
       }},
      {"promoted, lower-case rank", R"({"type":"PLAYER_PROMOTED","newRank":"officer"})",
       [](const ChannelMessagePtr& m) { EXPECT_EQ(As<PlayerPromotedMessage>(m).NewRank, Rank::Officer); }},
      {"promoted by admin, unknown rank", R"({"type":"PLAYER_PROMOTED_BY_ADMIN","newRank":"captain"})",
       [](const ChannelMessagePtr& m) { EXPECT_EQ(As<AdminPlayerPromotedMessage>(m).NewRank, Rank::None); }},
      {"demoted, rank not text", R"({"type":"PLAYER_DEMOTED","newRank":3})",
       [](const ChannelMessagePtr& m) { EXPECT_EQ(As<PlayerDemotedMessage>(m).NewRank, Rank::None); }},
      {"demoted by admin", R"({"type":"PLAYER_DEMOTED_BY_ADMIN","newRank":"Member"})",
       [](const ChannelMessagePtr& m) { EXPECT_EQ(As<AdminPlayerDemotedMessage>(m).NewRank, Rank::Member); }},
      {"kicked", R"({"type":"PLAYER_KICKED","player":{"externalPlayerId":"a","displayName":"A"}})",
       [](const ChannelMessagePtr& m) {
         EXPECT_EQ(As<PlayerKickedMessage>(m).Player.ExternalPlayerId, "a");
       }},
      {"invites", R"({"type":"INVITES_UPDATED","timeStamp":86400000})",
       [](const ChannelMessagePtr& m) {
         // 86400000 ms is one day after the epoch. Read as ticks, the same number would be 8.64
         // seconds after 0001-01-01.
         EXPECT_EQ(As<InviteUpdatedMessage>(m).Timestamp(), MessageCoder::FromEpochMs(86400000));
       }},
      {"donation finished ignores its time",
       R"({"type":"DONATION_REQUEST_FINISHED","fulfilled":true,"externalPlayerId":"o","requestId":"r","timeStamp":5})",
       [](const ChannelMessagePtr& m) {
         const auto& c = As<DonationFinishedMessage>(m);
         EXPECT_TRUE(c.Fulfilled);
         EXPECT_EQ(c.SenderExternalPlayerId, "o");
         EXPECT_EQ(c.RequestId, "r");
         // The map carries a time of 5, but this kind is dated by the server clock.
         EXPECT_EQ(c.Timestamp(), ServerNow());
       }},
      {"donation created", R"({"type":"DONATION_REQUEST_CREATED","externalPlayerId":"o","requestId":"r"})",
       [](const ChannelMessagePtr& m) { EXPECT_EQ(As<DonationCreatedMessage>(m).RequestId, "r"); }},
      {"donation updated", R"({"type":"DONATION_REQUEST_UPDATED","externalPlayerId":"o","requestId":"r"})",
       [](const ChannelMessagePtr& m) { EXPECT_EQ(As<DonationUpdatedMessage>(m).RequestId, "r"); }},
      {"duel requested",
       R"({"type":"DUEL_REQUESTED","timeStamp":1000,"duelId":"d","requestorExternalPlayerId":"q",
                             "playerIconType":"Wayrider","playerIconValue":"Pyrelle"})",
       [](const ChannelMessagePtr& m) {
         const auto& c = As<DuelRequestMessage>(m);
         EXPECT_EQ(c.DuelId, "d");
         EXPECT_EQ(c.RequestorExternalPlayerId, "q");
         EXPECT_EQ(c.PlayerIcon.Value, "Pyrelle");
         EXPECT_EQ(c.Timestamp(), MessageCoder::FromEpochMs(1000));
       }},
      {"duel completed",
       R"({"type":"DUEL_COMPLETED","timeStamp":1,"duelId":"d","requestorExternalPlayerId":"q",
                             "acceptorExternalPlayerId":"a","winnerExternalPlayerId":"w"})",
       [](const ChannelMessagePtr& m) {
         EXPECT_EQ(As<DuelCompletedMessage>(m).WinnerExternalPlayerId, "w");
       }},
      {"duel expired", R"({"type":"DUEL_EXPIRED","timeStamp":1,"duelId":"d"})",
       [](const ChannelMessagePtr& m) { EXPECT_EQ(As<DuelExpiredMessage>(m).DuelId, "d"); }},
      {"session deprecated", R"({"type":"SESSION_DEPRECATED","sessionId":"s","timeStamp":99})",
       [](const ChannelMessagePtr& m) {
         // The 99 in the map is dropped: this kind is dated at tick 0 whatever it carries.
         EXPECT_EQ(As<SessionDeprecatedMessage>(m).Timestamp(), MessageCoder::FromTicks(0));
       }},
  };
  for (const auto& c : cases) {
    // Adds the row's name to any failure reported during this pass, since all rows share the same
    // source lines.
    SCOPED_TRACE(c.name);
    ChannelMessagePtr m;
    // A failure leaves the whole test at once, so no check sees an unset m, and the rows after it
    // do not run.
    ASSERT_NO_THROW(m = coder.Decode(MapOf(c.json), "team.chat"));
    // The channel name comes from the argument; none of the maps holds one.
    EXPECT_EQ(m->ChannelName, "team.chat");
    c.check(m);
  }
}

// Each map must fail twice, first as its own kind and then as a chat line. The system kinds listed
// here fail the second reading because they lack chat keys. A new row that carries a sender, a
// text and a valid time would decode as chat and break this test.
TEST(MessageCoderTest, MapsThatReadAsNoKindFail) {
  const MessageCoder coder;
  // The times probe the range from several sides: -1 lies just below tick 0, 18446744073709551615
  // does not fit a signed 64-bit integer, and 9223372036854775807 ms fits one but would overflow
  // when multiplied by 10000 to get ticks.
  const char* cases[] = {
      R"({"type":"NEW_KIND"})",
      R"({"type":"PLAYER_DEMOTED","player":{"externalPlayerId":"a","displayName":"A"}})",  // no newRank
      R"({"type":"PLAYER_LEFT","player":{"externalPlayerId":"a"}})",                       // no displayName
      R"({"type":"DUEL_EXPIRED","duelId":"d"})",                                           // no time
      R"({"type":"DONATION_REQUEST_CREATED","externalPlayerId":"o"})",
      R"({"type":"CHAT_MESSAGE","externalPlayerId":"p","chatText":"t","timeStamp":-1})",
      R"({"type":"CHAT_MESSAGE","externalPlayerId":"p","chatText":"t","timeStamp":"soon"})",
      R"({"type":"CHAT_MESSAGE","externalPlayerId":"p","chatText":"t","timeStamp":1e300})",
      R"({"type":"CHAT_MESSAGE","externalPlayerId":"p","chatText":"t","timeStamp":18446744073709551615})",
      R"({"type":"PLAYER_JOINED","timeStamp":9223372036854775807})",
      R"({"type":"CHAT_MESSAGE","externalPlayerId":"p","chatText":"t","timeStamp":[1]})",
      R"({"type":7})",
      R"({})",
  };
  for (const char* json : cases) {
    SCOPED_TRACE(json);
    EXPECT_THROW(coder.Decode(MapOf(json), "c"), MessageDecodeError);
  }
  // The same map would decode as chat through the overload that takes no kind. With the kind given
  // explicitly there is no fallback, so a null kind fails even on readable chat keys.
  EXPECT_THROW(
      coder.Decode(std::nullopt, MapOf(R"({"externalPlayerId":"p","chatText":"t","timeStamp":0})"), "c"),
      MessageDecodeError);
}

TEST(MessageCoderTest, ChatLinesAndDeckSharesEncodeAndOthersAreUndefined) {
  const MessageCoder coder;
  ChatMessage chat;
  chat.SetTimestamp(MessageCoder::FromEpochMs(1577836800000));
  chat.SenderExternalPlayerId = "p1";
  chat.Message = "hello";
  chat.ChannelName = "ignored";
  // Comparing the serialized text also fixes the order of the keys, which Boost.JSON keeps as
  // inserted. The channel name set above must not appear in it.
  EXPECT_EQ(
      boost::json::serialize(coder.ZhetEncode(chat)),
      R"({"timeStamp":637134336000000000,"externalPlayerId":"p1","chatText":"hello","type":"CHAT_MESSAGE"})");

  DeckShareMessage share;
  share.Message = "!share-deck -v=1 x";
  // The share's time was never set, so this round trip also needs the default time to lie in the
  // range that decoding accepts.
  const auto map = coder.ZhetEncode(share);
  EXPECT_EQ(map.at("type"), "DECK_SHARE_MESSAGE");
  const auto back = coder.Decode(map, "c");
  EXPECT_EQ(dynamic_cast<const DeckShareMessage&>(*back).Message, share.Message);

  // Kinds without a wire form still give a map, holding only the type, rather than an error.
  EXPECT_EQ(boost::json::serialize(coder.ZhetEncode(PlayerLeftMessage{})), R"({"type":"UNDEFINED"})");
  EXPECT_EQ(boost::json::serialize(coder.ZhetEncode(ConsolidatedMessage{})), R"({"type":"UNDEFINED"})");
}

TEST(MessageCoderTest, MessageQueries) {
  EXPECT_TRUE(ChatOfflineMessage{}.IsSystemMessage());
  ConsolidatedMessage run;
  EXPECT_FALSE(run.IsSystemMessage());
  EXPECT_TRUE(run.IsConsolidatedMessage());
  // A run without messages is not valid and matches no type query, so the queries must cope with
  // an empty list.
  EXPECT_FALSE(run.IsValid());
  EXPECT_FALSE(run.IsJoinType());
  run.Messages.push_back(std::make_shared<AdminPlayerPromotedMessage>());
  // One message is enough to give the run its type, and the admin kind is kept apart from the
  // plain promotion.
  EXPECT_TRUE(run.IsAdminPromoteType());
  EXPECT_FALSE(run.IsPromoteType());

  ChatMessage line;
  // The line has no channel name yet, and an empty name must not match another empty name.
  EXPECT_FALSE(line.IsOwnedChannelMessage(""));
  line.ChannelName = "a";
  EXPECT_TRUE(line.IsOwnedChannelMessage("a"));
  // Channel names are compared with case.
  EXPECT_FALSE(line.IsOwnedChannelMessage("A"));
}

}  // namespace
}  // namespace Corvane::Net::Coders
