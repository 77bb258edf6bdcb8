/*
 * Checks the gateway's error codes and the way a reply envelope becomes either a payload or a
 * fault. Finished builds an ended call from a JSON body without any network, and
 * ResponseOrThrowApiResponse unwraps it; ThrownText reduces the outcome to its message where the
 * kind and code don't matter. The later tests look at the fault itself and at the JSON form of the
 * error record.
 */
#include "net/ApiResponse.h"

#include <map>

#include <gtest/gtest.h>

#include "platform/net/HttpClient.h"

namespace Corvane {
namespace {

using Tolvar::WebManager::WebCall;
using Tolvar::WebManager::WebException;

// The list of codes must match the blocks in order and without gaps: a code added, removed or
// moved fails here until the table follows.
TEST(ApiErrorCodeTest, BlocksAndCountsMatchTheTable) {
  struct Block {
    int32_t first;
    int count;
    const char* firstName;
    const char* lastName;
  };
  // Each row gives a block's first number, its length and the names at both ends. The duel block
  // starts at 832800 with 2 codes, so DUEL_EXPIRED is 832801. The lengths add up to 150.
  const std::vector<Block> blocks = {
      {568000, 14, "BAD_INPUT", "EMPTY_TABLE"},
      {832600, 29, "TEAM_NOT_FOUND", "RANK_UNCHANGED"},
      {832700, 11, "PLAYER_HAS_ACTIVE_CRAFTING_REQUEST", "PLAYER_HAS_UNCLAIMED_CRAFTING_REQUEST"},
      {832800, 2, "DUEL_NOT_FOUND", "DUEL_EXPIRED"},
      {332500, 22, "DECK_SET_NOT_FOUND", "PLAYER_DECK_FEED_NOT_FOUND"},
      {332570, 2, "DECK_NOT_FOUND", "DECK_NOT_VALID"},
      {273800, 12, "CRFT_NOT_VALID_AMOUNT", "CRFT_INSUFFICIENT_FUNDS"},
      {283800, 1, "INVALID_REWARD_SKU_ID", "INVALID_REWARD_SKU_ID"},
      {293800, 13, "STORE_OFFERS_INVALID_SKU", "STORE_OFFERS_INVALID_NAME"},
      {836000, 3, "VQ_FAILED_CHAT_FILTER", "VQ_CANNOT_OBTAIN_MORE_PACKS"},
      {242500, 15, "CHALLENGES_INVALID_NUMBER_OF_SKUS", "CHALLENGES_INVALID_MAX_OFFER"},
      {367400, 3, "PLAYER_FORGE_NOT_FOUND", "PLAYER_FORGE_ALREADY_ACTIVE"},
      {222800, 8, "ACCOUNT_ALREADY_LINKED", "SOCIAL_ACCOUNT_ALREADY_LINKED"},
      {227600, 6, "CAMPAIGN_MESSAGE_NAME_TOO_LONG", "CAMPAIGN_MESSAGE_INVALID"},
      {227300, 1, "CARD_NOT_OWNED", "CARD_NOT_OWNED"},
      {383000, 7, "EVENT_NOT_FOUND", "EVENTS_FEATURE_NOT_UNLOCKED"},
      {100, 1, "SENTINEL", "SENTINEL"},
  };
  auto codes = ApiErrorCodes();
  ASSERT_EQ(codes.size(), 150u);
  // Runs on across the blocks, so each block must begin in the list right where the one before it
  // ended.
  std::size_t at = 0;
  for (const auto& b : blocks) {
    for (int i = 0; i < b.count; ++i, ++at) {
      ASSERT_LT(at, codes.size());
      EXPECT_EQ(static_cast<int32_t>(codes[at].code), b.first + i) << codes[at].name;
    }
    // The names at the ends tie the numbers to members; inside a block only the numbers are
    // compared.
    EXPECT_EQ(ApiErrorCodeFromName(b.firstName), static_cast<ApiErrorCode>(b.first));
    EXPECT_EQ(ApiErrorCodeFromName(b.lastName), static_cast<ApiErrorCode>(b.first + b.count - 1));
  }
  EXPECT_EQ(at, 150u);
  EXPECT_EQ(static_cast<int32_t>(ApiErrorCode::UNKNOWN_ERROR), 568002);
  EXPECT_EQ(static_cast<int32_t>(ApiErrorCode::TEAM_IS_FULL), 832608);
  EXPECT_EQ(static_cast<int32_t>(ApiErrorCode::DECK_NOT_VALID), 332571);
  // A name used twice would fall into one entry and leave the map smaller than 150.
  std::map<std::string_view, int> names;
  for (const auto& c : codes) ++names[c.name];
  EXPECT_EQ(names.size(), 150u) << "names are unique";
}

// A finished call holding the given reply body (as the reader reads it).
template <class T>
std::shared_ptr<WebCall<ApiResponse<T>>> Finished(const std::string& body, bool isError = false) {
  auto call = WebCall<ApiResponse<T>>::Create(nullptr, nullptr, nullptr, {});
  // An empty body leaves the default response: no success, no payload and no error.
  if (!body.empty()) call->Response = platform::json::Read<ApiResponse<T>>(body);
  call->IsError = isError;
  if (isError) call->Error = "transport broke";
  return call;
}

// Catches WebException, the base through which a RequestFault is seen here too. An exception of
// another type passes through and fails the test.
std::string ThrownText(const std::function<void()>& f) {
  try {
    f();
  } catch (const WebException& e) {
    return e.what();
  }
  return "<nothing thrown>";
}

TEST(ApiResponseTest, UnwrapsPayloadOrRaisesTheCode) {
  EXPECT_EQ(ResponseOrThrowApiResponse(Finished<std::vector<int32_t>>(R"({"success":true,"payload":[1,2]})")),
            (std::vector<int32_t>{1, 2}));
  struct Case {
    const char* body;
    const char* message;
  };
  // The code may come as a name or a number and gives the same text. An error that is absent or
  // null gives UNKNOWN_ERROR.
  for (const Case& c : {Case{R"({"success":false,"error":{"errorCode":"DUEL_EXPIRED"}})", "DUEL_EXPIRED"},
                        Case{R"({"success":false,"error":{"errorCode":832801}})", "DUEL_EXPIRED"},
                        Case{R"({"success":false})", "UNKNOWN_ERROR"},
                        Case{R"({"success":false,"payload":null,"error":null})", "UNKNOWN_ERROR"}}) {
    auto call = Finished<std::vector<int32_t>>(c.body);
    EXPECT_EQ(ThrownText([&] { ResponseOrThrowApiResponse(call); }), c.message) << c.body;
  }
  // The body reports success, yet the call failed: IsError is looked at first, so the payload is
  // not handed out.
  auto failed = Finished<std::vector<int32_t>>(R"({"success":true,"payload":[1]})", true);
  EXPECT_EQ(ThrownText([&] { ResponseOrThrowApiResponse(failed); }), "transport broke");
}

TEST(ApiResponseTest, FaultsOfCallsAndEnvelopesKeepTheirKindAndTheGatewaysCode) {
  using Tolvar::WebManager::WebCallExtension;
  using Tolvar::WebManager::WebFailure;
  using Tolvar::WebManager::WebFailureKind;
  auto offline = Finished<std::vector<int32_t>>("", true);
  offline->Failure = WebFailure{WebFailureKind::Http, platform::net::HttpFailure::Connect};
  // Its Failure is left at the default, which has to read as kind Other.
  auto notRun = Finished<std::vector<int32_t>>("", true);  // failed before its first attempt
  struct Case {
    const char* name;
    std::shared_ptr<WebCall<ApiResponse<std::vector<int32_t>>>> call;
    WebFailureKind kind;
    std::optional<ApiErrorCode> code;
    const char* text;
  };
  // The last row has the text UNKNOWN_ERROR but no code, although the enum has a member of that
  // name: the gateway sent none, and the fault must not make one up.
  const std::vector<Case> cases = {
      {"no reply", offline, WebFailureKind::Http, std::nullopt, "transport broke"},
      {"a call that reports no kind", notRun, WebFailureKind::Other, std::nullopt, "transport broke"},
      {"refused with a code",
       Finished<std::vector<int32_t>>(R"({"success":false,"error":{"errorCode":832801}})"),
       WebFailureKind::Handler, ApiErrorCode::DUEL_EXPIRED, "DUEL_EXPIRED"},
      {"refused without one", Finished<std::vector<int32_t>>(R"({"success":false})"), WebFailureKind::Handler,
       std::nullopt, "UNKNOWN_ERROR"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    try {
      (void)ResponseOrThrowApiResponse(c.call);
      // Without this, a call that returns normally would pass the row unchecked.
      ADD_FAILURE() << "nothing thrown";
    } catch (const RequestFault& fault) {
      EXPECT_EQ(fault.Kind(), c.kind);
      EXPECT_EQ(fault.Code(), c.code);
      EXPECT_STREQ(fault.what(), c.text);
    }
  }
  EXPECT_EQ(offline->Failure.Http, platform::net::HttpFailure::Connect);

  // The plain unwrapping keeps the kind too, and reads back as a fault.
  std::exception_ptr thrown;
  try {
    (void)WebCallExtension::ResponseOrThrow(offline);
  } catch (...) {
    thrown = std::current_exception();
  }
  // RequestFault::Of turns a stored exception back into a fault, so code that holds just an
  // exception_ptr can still tell a lost connection from a refusal.
  const std::optional<RequestFault> fault = RequestFault::Of(thrown);
  ASSERT_TRUE(fault);
  EXPECT_EQ(fault->Kind(), WebFailureKind::Http);
  EXPECT_EQ(fault->Failure().Http, platform::net::HttpFailure::Connect);
  EXPECT_STREQ(fault->what(), "transport broke");
  // An exception that is no web failure still yields a fault, of kind Other and with its own text;
  // a null pointer yields none.
  const std::optional<RequestFault> other =
      RequestFault::Of(std::make_exception_ptr(std::logic_error("ours")));
  ASSERT_TRUE(other);
  EXPECT_EQ(other->Kind(), WebFailureKind::Other);
  EXPECT_STREQ(other->what(), "ours");
  EXPECT_FALSE(RequestFault::Of(nullptr));
}

TEST(ApiResponseTest, ErrorRecordReadsNamesAndNumbersAndRefusesOthers) {
  auto e = platform::json::Read<ApiResponse<std::string>>(
      R"({"success":false,"error":{"errorCode":"TEAM_IS_FULL","configToReload":"teams"}})");
  ASSERT_TRUE(e.Error);
  EXPECT_EQ(e.Error->ErrorCode, ApiErrorCode::TEAM_IS_FULL);
  EXPECT_EQ(e.Error->ConfigToReload, "teams");
  // A name or number outside the enum is an error when read, not an unknown code passed on.
  EXPECT_THROW(platform::json::Read<ApiError>(R"({"errorCode":"NOT_A_CODE"})"), platform::json::JsonError);
  EXPECT_THROW(platform::json::Read<ApiError>(R"({"errorCode":12345})"), platform::json::JsonError);
  // Written by name, never by number here, and the missing ConfigToReload stays in the object as
  // null.
  EXPECT_EQ(platform::json::Write(ApiError{ApiErrorCode::SENTINEL, std::nullopt}),
            R"({"errorCode":"SENTINEL","configToReload":null})");
  // Two envelopes, one inside the other: the outer Payload is a whole PayloadResponse, and the
  // text sits in that one's own Payload.
  auto text = platform::json::Read<ApiResponse<PayloadResponse>>(
      R"({"success":true,"payload":{"success":true,"payload":"ok","error":null}})");
  EXPECT_EQ(text.Payload.Payload, "ok");
  EXPECT_FALSE(text.Payload.Error);
  EXPECT_EQ(ApiErrorException(ApiErrorCode::BAD_INPUT).Code(), ApiErrorCode::BAD_INPUT);
}

}  // namespace
}  // namespace Corvane
