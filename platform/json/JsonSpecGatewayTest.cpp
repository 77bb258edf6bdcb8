#include "platform/json/Json.h"

#include <gtest/gtest.h>

// Records shaped like the system's gateway records: an envelope and
// configuration in camel case, numbers written as text.
namespace {

enum class ApiErrorCode { SENTINEL = 100, DUEL_NOT_FOUND = 832800, DUEL_EXPIRED = 832801 };
BOOST_DESCRIBE_ENUM(ApiErrorCode, SENTINEL, DUEL_NOT_FOUND, DUEL_EXPIRED)

struct ApiError {
  ApiErrorCode ErrorCode = ApiErrorCode::SENTINEL;
  std::optional<std::string> ConfigToReload;
};
BOOST_DESCRIBE_STRUCT(ApiError, (), (ErrorCode, ConfigToReload))
CORVANE_JSON(ApiError, CamelCase, (ErrorCode, EnumAsName))

template <class T>
struct ApiResponse {
  bool Success = false;
  std::optional<T> Payload;
  std::optional<ApiError> Error;
  BOOST_DESCRIBE_CLASS(ApiResponse, (), (Success, Payload, Error), (), ())
  CORVANE_JSON_FRIEND(ApiResponse, CamelCase, (Payload, OmitIfEmpty), (Error, OmitIfEmpty))
};

struct Config {
  std::string Version;
  int32_t Timeout = 0;
};
BOOST_DESCRIBE_STRUCT(Config, (), (Version, Timeout))

struct GatewayConfig : Config {
  int32_t RefreshSeconds = 180;
  std::map<std::string, std::string> Paths;
  std::string MatchmakerHost;
};
BOOST_DESCRIBE_STRUCT(GatewayConfig, (Config), (RefreshSeconds, Paths, MatchmakerHost))
CORVANE_JSON(GatewayConfig, AsIs | CaseInsensitive, (MatchmakerHost, Name("mmHost")))

struct Purchase {
  int64_t ItemId = 0;
  double Price = 0;
  std::vector<int32_t> Slots;
  int32_t Plain = 0;
};
BOOST_DESCRIBE_STRUCT(Purchase, (), (ItemId, Price, Slots, Plain))
CORVANE_JSON(Purchase, CamelCase, (ItemId, NumberAsText), (Price, NumberAsText), (Slots, NumberAsText))

// A derived record without settings of its own takes its base's policy.
struct Camel {
  int32_t FirstValue = 0;
};
BOOST_DESCRIBE_STRUCT(Camel, (), (FirstValue))
CORVANE_JSON(Camel, CamelCase)
struct CamelChild : Camel {
  int32_t SecondValue = 0;
};
BOOST_DESCRIBE_STRUCT(CamelChild, (Camel), (SecondValue))

}  // namespace

namespace pj = platform::json;

TEST(JsonSpec, GatewayEnvelopeInCamelCase) {
  auto list = pj::Read<ApiResponse<std::vector<int32_t>>>(R"({"success":true,"payload":[1,2]})");
  EXPECT_TRUE(list.Success);
  EXPECT_EQ(list.Payload, (std::vector<int32_t>{1, 2}));

  for (const char* text : {R"({"success":false,"error":{"errorCode":"DUEL_EXPIRED"}})",
                           R"({"success":false,"error":{"errorCode":832801,"configToReload":"teams"}})"}) {
    SCOPED_TRACE(text);
    auto failed = pj::Read<ApiResponse<int32_t>>(text);
    ASSERT_TRUE(failed.Error);
    EXPECT_EQ(failed.Error->ErrorCode, ApiErrorCode::DUEL_EXPIRED);
  }
  std::string error;
  ApiResponse<int32_t> r;
  EXPECT_FALSE(pj::TryRead(R"({"error":{"errorCode":"NOPE"}})", r, &error));
  EXPECT_EQ(error, R"(error.errorCode: "NOPE" is not a member of the enumeration)");

  ApiResponse<std::string> out;
  out.Success = false;
  out.Error = ApiError{ApiErrorCode::DUEL_NOT_FOUND, std::nullopt};
  EXPECT_EQ(pj::Write(out),
            R"({"success":false,"error":{"errorCode":"DUEL_NOT_FOUND","configToReload":null}})");
  out.Error.reset();
  out.Payload = "p";
  EXPECT_EQ(pj::Write(out), R"({"success":false,"payload":"p"})");
}

TEST(JsonSpec, ExplicitNamesAndCaseInsensitiveMatching) {
  // Inherited members follow the type's policy; explicit names win.
  const auto c =
      pj::Read<GatewayConfig>(R"({"version":"7","TIMEOUT":30,"Paths":{"locs":"u"},"mmhost":"ws://h"})");
  EXPECT_EQ(c.Version, "7");
  EXPECT_EQ(c.Timeout, 30);
  EXPECT_EQ(c.RefreshSeconds, 180);
  EXPECT_EQ(c.MatchmakerHost, "ws://h");
  EXPECT_EQ(pj::Write(c),
            R"({"Version":"7","Timeout":30,"RefreshSeconds":180,"Paths":{"locs":"u"},"mmHost":"ws://h"})");
  // An exact match wins over a case-insensitive one.
  EXPECT_EQ(pj::Read<GatewayConfig>(R"({"timeout":1,"Timeout":2})").Timeout, 2);

  // Case is exact by default, and a read option relaxes it for every type.
  EXPECT_EQ(pj::Read<Camel>(R"({"FirstValue":4})").FirstValue, 0);
  pj::ReadOptions relaxed;
  relaxed.caseInsensitiveMembers = true;
  EXPECT_EQ(pj::Read<Camel>(R"({"FIRSTVALUE":4})", relaxed).FirstValue, 4);

  // A derived record without settings takes its base's policy for all members.
  EXPECT_EQ(pj::Write(CamelChild{{1}, 2}), R"({"firstValue":1,"secondValue":2})");
}

TEST(JsonSpec, NumbersAsText) {
  Purchase p;
  p.ItemId = 9007199254740993;  // beyond the exact range of a double
  p.Price = 0.1;
  p.Slots = {1, -2};
  p.Plain = 3;
  const std::string text = pj::Write(p);
  EXPECT_EQ(text, R"({"itemId":"9007199254740993","price":"0.1","slots":["1","-2"],"plain":3})");
  const auto back = pj::Read<Purchase>(text);
  EXPECT_EQ(back.ItemId, p.ItemId);
  EXPECT_EQ(back.Price, 0.1);
  EXPECT_EQ(back.Slots, p.Slots);
  // Numbers are still accepted for such members; bad text is an error.
  EXPECT_EQ(pj::Read<Purchase>(R"({"itemId":12})").ItemId, 12);
  std::string error;
  Purchase out;
  EXPECT_FALSE(pj::TryRead(R"({"itemId":"12x"})", out, &error));
  EXPECT_EQ(error, R"(itemId: expected integer text, got "12x")");
  EXPECT_FALSE(pj::TryRead(R"({"slots":["99999999999"]})", out, &error));
  EXPECT_EQ(error, "slots[0]: number 99999999999 is out of range [-2147483648, 2147483647]");
  EXPECT_FALSE(pj::TryRead(R"({"plain":"3"})", out, &error));  // only where the member opts in
  EXPECT_EQ(error, "plain: expected number, got string");
}
