/*
 * Checks messages by their JSON frames and sets up the battle objects they are built from.
 * ExpectRoundTrips runs each case's construction, RoundTrip writes the message, reads it back and
 * writes it again, and ExpectMembers then looks for the case's members in the first frame.
 */
#include "battle/state/BattleMessagesTestSupport.h"

#include <gtest/gtest.h>

#include <boost/json/parse.hpp>

#include "battle/protocol/MessageCodec.h"
#include "battle/protocol/MessageRoundTripTestSupport.h"
#include "platform/json/Json.h"

namespace Corvane::Test {

using Loc = SharedConstants::CardLocation;

void ExpectMembers(const boost::json::value& actual, const boost::json::value& expected,
                   const std::string& path) {
  // Arrays end up here too and are compared whole, so their length and order count, and extra
  // members inside their objects fail.
  if (!expected.is_object()) {
    EXPECT_EQ(actual, expected) << path;
    return;
  }
  ASSERT_TRUE(actual.is_object()) << path;
  for (const auto& [k, v] : expected.as_object()) {
    const std::string at = path + "." + std::string(k);
    // The fatal check returns from this call only, before at() could throw for the missing key.
    ASSERT_TRUE(actual.as_object().contains(k)) << at;
    ExpectMembers(actual.at(k), v, at);
  }
}

boost::json::value RoundTrip(const NetMessage& m) {
  boost::json::value written = boost::json::parse(m.Serialize());
  // The message ID is used directly as the index, so the codec table must follow the ID values.
  const auto& codec = detail::MessageCodecs()[static_cast<std::size_t>(m.ID)];
  auto back = codec.make();
  codec.read(written, *back, platform::json::ReadOptions{});
  boost::json::value again = boost::json::parse(back->Serialize());
  for (auto* v : {&written, &again}) {
    Corvane::Test::DropSerialNumbers(*v);
    // These go from the returned frame as well, so a case cannot expect them.
    v->as_object().erase("MessageIndex");
    v->as_object().erase("Timestamp");
  }
  EXPECT_EQ(again, written);
  return written;
}

void ExpectRoundTrips(const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::shared_ptr<NetMessage> m = c.build();
    ExpectMembers(RoundTrip(*m), platform::json::Parse(c.fields), "");
  }
}

BattleMessagesFromObjectsTest::BattleMessagesFromObjectsTest() {
  me = state.AddPlayer(5);
  foe = state.AddPlayer(6);
  for (int32_t id : {20, 21, 22, 23}) hand.push_back(state.AddCard(*me, id, "c" + std::to_string(id)));
  deck = state.AddCard(*me, 24, "c24", Loc::Deck);
  wolf = state.AddPawn(*me, 9, "wolf", 2, 3);
  bear = state.AddPawn(*me, 10, "bear", 4, 4);
  guard = state.AddPawn(*foe, 11, "guard", 1, 5);
  idol = state.AddArtifact(*me, 30, "idol", 2);
  // The keys differ per object, so a message carrying the wrong object's map is noticed.
  wolf->BBVariables->SetValue("Rage", int32_t{3});
  guard->BBVariables->SetValue("Wall", true);
  idol->BBVariables->SetValue("Charges", int32_t{2});
}

}  // namespace Corvane::Test
