/*
 * Feeds argument lists to the command line parser and compares what comes back: the filled options
 * when a line is understood, or a part of the error text when it is refused. The first test pins
 * the defaults, the second the values that come through, the third a table of refused lines. The
 * calls pass the same two default folders, "/data" and "/assets", so the expected values do not
 * depend on the machine's home folder.
 */
#include "app/ClientOptions.h"

#include <gtest/gtest.h>

namespace Corvane {
namespace {

// A limit that was not given stays an empty optional, which keeps it apart from a limit of zero;
// the pace has no such state and falls back to 60.
TEST(ClientOptions, DefaultsWhenNoArguments) {
  auto r = ParseClientOptions({}, "/data", "/assets");
  ASSERT_TRUE(r.error.empty());
  EXPECT_EQ(r.options.dataDir, "/data");
  EXPECT_EQ(r.options.streamingAssets, "/assets");
  EXPECT_FALSE(r.options.frames.has_value());
  EXPECT_FALSE(r.options.seconds.has_value());
  EXPECT_EQ(r.options.fps, 60);
  EXPECT_FALSE(r.options.development);
}

TEST(ClientOptions, ReadsEveryOption) {
  auto r =
      ParseClientOptions({"--data-dir", "d", "--streaming-assets", "s", "--frames", "10", "--seconds", "2.5",
                          "--fps", "0", "--battle", "ws://127.0.0.1:9", "--development", "--offline"},
                         "/data", "/assets");
  ASSERT_TRUE(r.error.empty()) << r.error;
  EXPECT_EQ(r.options.dataDir, "d");
  EXPECT_EQ(r.options.streamingAssets, "s");
  EXPECT_EQ(r.options.frames, 10);
  // Dereferenced because the macro compares plain doubles; the ASSERT on the error above stops the
  // test first when the line was refused. The other optionals are compared directly, where an
  // empty one simply counts as unequal.
  EXPECT_DOUBLE_EQ(*r.options.seconds, 2.5);
  // Zero is the low end of the accepted range of 0 to 1000 and must not be mistaken for a missing
  // value.
  EXPECT_EQ(r.options.fps, 0);
  EXPECT_EQ(r.options.battle, "ws://127.0.0.1:9");
  EXPECT_TRUE(r.options.development);
  EXPECT_TRUE(r.options.offline);
  EXPECT_TRUE(ParseClientOptions({"--battle", "wss://battle.test/x"}, "/data", "/assets").error.empty())
      << "TLS needs no development build";
  EXPECT_EQ(ParseClientOptions({"--battle", "wss://b.test", "--input", "m.input"}, "/data", "/assets")
                .options.input,
            "m.input");
  // The largest 64-bit seed, 2^64 - 1. A parser that went through a signed 64-bit number would
  // lose it; the table below refuses the seed one higher.
  EXPECT_EQ(
      ParseClientOptions({"--battle", "wss://b.test", "--player", "18446744073709551615"}, "/data", "/assets")
          .options.player,
      18446744073709551615ull);
  // Seed 0 is a seed that was given: the optional holds 0, and an empty optional would fail this
  // comparison.
  EXPECT_EQ(
      ParseClientOptions({"--battle", "wss://b.test", "--player", "0"}, "/data", "/assets").options.player,
      0u);
  const ClientOptions road = ParseClientOptions({"--play", "--input", "m.input"}, "/data", "/assets").options;
  EXPECT_TRUE(road.play);
  EXPECT_EQ(road.input, "m.input") << "the road's battle plays the input";
  EXPECT_EQ(ParseClientOptions({"--play", "--player", "1", "--tutorial-input", "t.input"}, "/data", "/assets")
                .options.tutorialInput,
            "t.input")
      << "the tutorial battle has an input of its own beside either player";
  EXPECT_EQ(ParseClientOptions({"--play", "--player", "42"}, "/data", "/assets").options.player, 42u);
  EXPECT_EQ(ParseClientOptions({"--play", "--pictures", "shots"}, "/data", "/assets").options.pictures,
            "shots");
  // 49152 fits the unsigned 16-bit port but not a signed one, which ends at 32767.
  EXPECT_EQ(ParseClientOptions({"--gateway-port", "49152"}, "/data", "/assets").options.gatewayPort, 49152);
  EXPECT_EQ(ParseClientOptions({"--battle", "wss://b.test", "--match-type", "TUTORIAL1"}, "/data", "/assets")
                .options.matchType,
            SharedConstants::MatchType::TUTORIAL1);
}

// Several rows sit just past a limit or on input that common number parsers let through. Port
// 65536 would wrap to 0 in 16 bits, "-1" would wrap to the largest seed, and strtod reads "nan" as
// a number, so conversion alone cannot decide these cases.
TEST(ClientOptions, RejectsBadInputWithAClearError) {
  struct Case {
    std::vector<std::string> args;
    // A part of the message, not all of it. A row checks either the rule ("--player needs a seed")
    // or the echoed value ("got '-1'"), so the words around it may change without touching the
    // table.
    const char* fragment;
  } cases[] = {
      {{"--frames"}, "missing value for --frames"},
      {{"--frames", "ten"}, "--frames needs a whole number"},
      {{"--frames", "-1"}, "--frames needs a whole number"},
      {{"--seconds", "nan"}, "--seconds needs a number"},
      {{"--fps", "5000"}, "--fps needs a whole number from 0 to 1000"},
      {{"--data-dir", ""}, "--data-dir needs a folder"},
      {{"--bogus"}, "unknown argument '--bogus'"},
      {{"--battle", "ws://127.0.0.1:9"}, "--battle: a plain ws:// address needs --development"},
      // An address no connection can be made to is refused at once.
      {{"--battle", "ws://[::1", "--development"},
       "--battle needs a ws:// or wss:// address, got 'ws://[::1'"},
      {{"--battle", "ws://127.0.0.1:99999/", "--development"}, "got 'ws://127.0.0.1:99999/'"},
      {{"--battle", "ws://127.0.0.1:0/", "--development"}, "got 'ws://127.0.0.1:0/'"},
      {{"--battle", "ws:///x", "--development"}, "got 'ws:///x'"},
      // A player's build has no emulated gateway.
      {{"--offline"}, "--offline needs --development"},
      {{"--input", "moves.input"}, "--input plays a battle's moves: it needs --battle or --play"},
      {{"--play", "--battle", "wss://b.test"}, "--play plays the main road against the servers"},
      {{"--play", "--offline", "--development"}, "not with --battle or --offline"},
      {{"--play", "--frames", "10"}, "--play runs until the road's end"},
      {{"--gateway-port", "0"}, "--gateway-port needs a port from 1 to 65535"},
      {{"--gateway-port", "65536"}, "got '65536'"},
      {{"--battle", "wss://b.test", "--input", ""}, "--input needs a file of pointer actions"},
      {{"--match-type", "TUTORIAL1"}, "--match-type chooses a battle's type: it needs --battle"},
      // Only a tutorial type changes a battle run; names are exact.
      {{"--battle", "wss://b.test", "--match-type", "Practice"}, "needs a tutorial match type"},
      {{"--battle", "wss://b.test", "--match-type", "tutorial1"}, "got 'tutorial1'"},
      {{"--battle", "wss://b.test", "--match-type", ""}, "needs a tutorial match type"},
      {{"--battle", "wss://b.test", "--match-type"}, "missing value for --match-type"},
      // A seed is decimal digits within 64 bits, and one side is played one way.
      {{"--player", "7"}, "--player plays a battle: it needs --battle or --play"},
      {{"--battle", "wss://b.test", "--tutorial-input", "t.input"},
       "--tutorial-input plays the tutorial battle"},
      {{"--play", "--tutorial-input", ""}, "--tutorial-input needs a file of pointer actions"},
      {{"--play", "--player", "1", "--input", "m.input"}, "give one of them"},
      {{"--battle", "wss://b.test", "--player", "18446744073709551616"}, "--player needs a seed"},
      {{"--battle", "wss://b.test", "--player", "-1"}, "got '-1'"},
      {{"--battle", "wss://b.test", "--player", "+1"}, "got '+1'"},
      {{"--battle", "wss://b.test", "--player", " 1"}, "got ' 1'"},
      {{"--battle", "wss://b.test", "--player", "0x10"}, "got '0x10'"},
      {{"--battle", "wss://b.test", "--player", ""}, "--player needs a seed"},
      {{"--battle", "wss://b.test", "--player", "1", "--input", "m.input"}, "give one of them"},
      // Pictures are of the road.
      {{"--pictures", "shots"}, "--pictures draws the main road: it needs --play"},
      {{"--battle", "wss://b.test", "--pictures", "shots"}, "it needs --play"},
      {{"--play", "--pictures", ""}, "--pictures needs a folder"},
      {{"--play", "--pictures"}, "missing value for --pictures"},
  };
  // The check in this loop is an EXPECT, so one failing row does not hide the rows after it.
  for (const auto& c : cases) {
    auto r = ParseClientOptions(c.args, "/data", "/assets");
    // A line that is wrongly accepted fails here too: its error is empty, and no fragment is found
    // in an empty text.
    EXPECT_NE(r.error.find(c.fragment), std::string::npos) << "got: " << r.error;
  }
}

}  // namespace
}  // namespace Corvane
