/*
 * Checks both directions of the epoch-millisecond JSON form. Writing keeps fractions but reading
 * refuses them, so a time with sub-millisecond ticks does not round-trip.
 */
#include <gtest/gtest.h>

#include "app/UnixTimeConverter.h"
#include "platform/json/Json.h"
#include "platform/json/JsonError.h"

namespace Corvane {
namespace {

using namespace std::chrono_literals;

// 15,000 ticks of 100 ns are 1.5 ms, hence "1.5"; times before the epoch come out negative.
TEST(UnixTimeConverterTest, WritesEpochMilliseconds) {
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
  // The last value is 2^64 - 1, an integer too large for int64_t: it must throw, not wrap to -1.
  for (const char* bad : {"1.5", "\"1000\"", "true", "18446744073709551615"}) {
    EXPECT_THROW(UnixTimeConverter::ReadJson(platform::json::Parse(bad)), platform::json::JsonError) << bad;
  }
}

}  // namespace
}  // namespace Corvane
