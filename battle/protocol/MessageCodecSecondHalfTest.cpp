/*
 * Round-trips each message class named by the second list macro, after the suite has built the id
 * map that decoding needs.
 */
#include "battle/protocol/MessageCodec.h"

#include <string>
#include <type_traits>

#include <gtest/gtest.h>

#include "battle/protocol/BattleMessages.h"
#include "battle/protocol/MessageRoundTripTestSupport.h"

namespace Corvane {
namespace {

class MessageCodecSecondHalfTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { NetMessage::CreateIDMap<IClientMessage>(); }
};

// The classes of the second half of the list (see MessageCodecTest.cpp).
TEST_F(MessageCodecSecondHalfTest, EveryMessageClassOfTheSecondHalfRoundTrips) {
  int32_t classes = 0;
  // Counts every expansion, while classes counts only those that ran. Their equality at the end
  // shows that StartLobbyTimer, the one class the macro skips, is not in this half.
  int32_t listed = 0;
#define CORVANE_ROUND_TRIP(Name)                          \
  if constexpr (!std::is_same_v<Name, StartLobbyTimer>) { \
    ::Corvane::Test::RoundTrip<Name>(#Name);              \
    ++classes;                                            \
  }                                                       \
  ++listed;
  CORVANE_BATTLE_MESSAGES_FROM_EMOTE_REQUESTED(CORVANE_ROUND_TRIP)
#undef CORVANE_ROUND_TRIP
  EXPECT_EQ(classes, listed);
}

}  // namespace
}  // namespace Corvane
