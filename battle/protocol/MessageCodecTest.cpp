/*
 * Round-trips the first half of the message classes and checks the codec table against the full
 * class list. Both tests expand a list macro with a small macro per class, so a class added to the
 * list is covered without a change here. The suite builds the id map first, since decoding looks
 * classes up in it.
 */
#include "battle/protocol/MessageCodec.h"

#include <string>
#include <type_traits>

#include <gtest/gtest.h>

#include "battle/protocol/BattleMessages.h"
#include "battle/protocol/MessageRoundTripTestSupport.h"

namespace Corvane {
namespace {

class MessageCodecTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { NetMessage::CreateIDMap<IClientMessage>(); }
};

// Every class of the first half of the list is written and read back whole
// (the second half: MessageCodecSecondHalfTest.cpp).
TEST_F(MessageCodecTest, EveryMessageClassRoundTrips) {
  int32_t classes = 0;
  // Exactly one class of this half is skipped, so 40 listed classes would mean 39 round trips.
  int32_t listed = 0;
#define CORVANE_ROUND_TRIP(Name)                          \
  if constexpr (!std::is_same_v<Name, StartLobbyTimer>) { \
    ::Corvane::Test::RoundTrip<Name>(#Name);              \
    ++classes;                                            \
  }                                                       \
  ++listed;
  CORVANE_BATTLE_MESSAGES_UP_TO_REQUEST_EMOTE(CORVANE_ROUND_TRIP)
#undef CORVANE_ROUND_TRIP
  EXPECT_EQ(classes, listed - 1) << "StartLobbyTimer cannot be built";
  // RoundTrip starts by default-constructing its class, which throws for this one.
  EXPECT_THROW(StartLobbyTimer(), std::logic_error);
}

// The readers and writers are filled by groups: none of the classes is
// missing, and each sits at its own id.
TEST_F(MessageCodecTest, EveryMessageClassHasItsCodec) {
  int32_t classes = 0;
  // An entry without a class has a null make, so this counts the filled entries.
  for (const detail::MessageCodec& codec : detail::MessageCodecs()) classes += codec.make != nullptr;
  const int32_t withCodec = classes;
// Each listed class takes one off the count, so a filled entry that no listed class claims leaves
// it above 0. The inner braces let every expansion declare its own codec.
#define CORVANE_HAS_CODEC(Name)                                                                   \
  {                                                                                               \
    const auto& codec = detail::MessageCodecs()[static_cast<std::size_t>(NetMessage::IDs::Name)]; \
    EXPECT_EQ(codec.name, #Name);                                                                 \
    EXPECT_EQ(codec.isClient, (std::is_base_of_v<IClientMessage, Name>)) << #Name;                \
    EXPECT_TRUE(codec.make&& codec.read&& codec.write) << #Name;                                  \
    --classes;                                                                                    \
  }
  CORVANE_BATTLE_MESSAGES(CORVANE_HAS_CODEC)
#undef CORVANE_HAS_CODEC
  EXPECT_EQ(classes, 0) << "every entry belongs to a listed class";
// Each class becomes +1, so three classes would give 0 +1 +1 +1 = 3.
#define CORVANE_COUNT(Name) +1
  EXPECT_EQ(0 CORVANE_BATTLE_MESSAGES(CORVANE_COUNT), withCodec) << "one codec per listed class";
#undef CORVANE_COUNT
}

}  // namespace
}  // namespace Corvane
