/*
 * Checks the epoch-millisecond conversion directly and then through the JSON reader and writer of
 * a described record, which reach it by way of JsonTraits.
 */
#include <optional>

#include <boost/describe/class.hpp>
#include <gtest/gtest.h>

#include "common/UnixTimeConverter.h"
#include "platform/json/Json.h"
#include "platform/json/JsonError.h"

namespace Corvane {
namespace {

using namespace std::chrono_literals;

TEST(UnixTimeConverterTest, WritesEpochMilliseconds) {
  // The third case has 15,000 ticks, and 15,000 / 10,000 = 1.5 takes the fractional path; the
  // others divide evenly and must print without a decimal point.
  struct Case {
    DateTime value;
    const char* json;
  } cases[] = {
      {UnixTimeConverter::_epoch, "0"},
      {UnixTimeConverter::_epoch + 1000ms, "1000"},
      {UnixTimeConverter::_epoch + DateTimeTicks(15'000), "1.5"},
      {UnixTimeConverter::_epoch - 2s, "-2000"},
  };
  for (const auto& c : cases) EXPECT_EQ(platform::json::Serialize(UnixTimeConverter::WriteJson(c.value)), c.json);
  EXPECT_TRUE(UnixTimeConverter::WriteJson(std::nullopt).is_null());
}

TEST(UnixTimeConverterTest, ReadsIntegersOnly) {
  EXPECT_EQ(UnixTimeConverter::ReadJson(boost::json::value(1000)), UnixTimeConverter::_epoch + 1s);
  EXPECT_EQ(UnixTimeConverter::ReadJson(boost::json::value(0)), UnixTimeConverter::_epoch);
  EXPECT_EQ(UnixTimeConverter::ReadJson(boost::json::value(nullptr)), std::nullopt);
  // The last token is 2^64 - 1, an integer that fits uint64_t but not int64_t, so it must fail and
  // not wrap to -1.
  for (const char* bad : {"1.5", "\"1000\"", "true", "18446744073709551615"}) {
    EXPECT_THROW(UnixTimeConverter::ReadJson(platform::json::Parse(bad)), platform::json::JsonError) << bad;
  }
}

// Pairs a plain member with an optional one, since null means something different for each.
struct Stamped {
  DateTime At;
  std::optional<DateTime> Until;
};
BOOST_DESCRIBE_STRUCT(Stamped, (), (At, Until))

TEST(UnixTimeConverterTest, DateTimeMembersOfRecords) {
  const Stamped s{UnixTimeConverter::_epoch + 1000ms, std::nullopt};
  EXPECT_EQ(platform::json::Write(s), R"({"At":1000,"Until":null})");
  const auto back = platform::json::Read<Stamped>(R"({"At":2500,"Until":0})");
  EXPECT_EQ(back.At, UnixTimeConverter::_epoch + 2500ms);
  // Zero must read as the epoch itself, not as an empty optional.
  EXPECT_EQ(back.Until, UnixTimeConverter::_epoch);
  EXPECT_THROW(platform::json::Read<Stamped>(R"({"At":1.5})"), platform::json::JsonError);
}

}  // namespace
}  // namespace Corvane
