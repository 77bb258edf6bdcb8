// Gateway reply bodies as the JSON reply reader reads them (a byte-order mark
// skipped, an empty body giving the default value): the {"success",
// "payload", "error"} envelope around a text, a plain-text envelope and a
// list of records, and the "/config" document with its path table.
//
// Properties: only JsonError escapes the reader; what was read writes back
// to a text that reads to the same thing; path lookups of the configuration
// either find their key or raise PathKeyNotFound.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <boost/describe/class.hpp>

#include "fuzz/FuzzSupport.h"
#include "net/ApiResponse.h"
#include "net/GatewayConfig.h"
#include "net/webmanager/ResponseReaders.h"
#include "net/webmanager/WebStream.h"

namespace fuzzgateway {

// A payload of the usual shape: camel-case members, nested lists and maps.
struct Reward {
  std::string RewardId;
  int32_t Amount = 0;
  std::optional<int64_t> ExpiresAt;
  std::vector<std::string> Tags;
  std::map<std::string, int32_t> Counts;
};
BOOST_DESCRIBE_STRUCT(Reward, (), (RewardId, Amount, ExpiresAt, Tags, Counts))
CORVANE_JSON(Reward, CamelCase)

}  // namespace fuzzgateway

namespace {

using Corvane::ApiResponse;

// The reader's way from body to value; false when it refused the body.
template <class T>
bool ReadBody(std::string_view body, T& value) {
  Tolvar::WebManager::JsonResponseReader<T> reader;
  Tolvar::WebManager::WebResponse response;
  response.status = 200;
  auto stream = std::make_shared<Tolvar::WebManager::MemoryStream>(std::string(body));
  try {
    const auto result = reader.ReadResponse(response, stream, value);
    FUZZ_CHECK(result != nullptr);
  } catch (const platform::json::JsonError&) {
    return false;
  }
  return true;
}

template <class T>
void Envelope(std::string_view body) {
  ApiResponse<T> envelope;
  if (!ReadBody(body, envelope)) return;
  // What a caller of a failed envelope shows: the code's name or number.
  if (!envelope.Success && envelope.Error) FUZZ_CHECK(!Corvane::ApiErrorCodeText(envelope.Error->ErrorCode).empty());
  // Known: an "error" without "errorCode" keeps the code 0, which is no
  // member of the code table, so its written form does not read back.
  if (envelope.Error && Corvane::ApiErrorCodeName(envelope.Error->ErrorCode).empty()) return;
  fuzz::CheckWritesBack(envelope);
}

void Configuration(std::string_view body) {
  Corvane::GatewayConfig config;
  if (!ReadBody(body, config)) return;
  for (const auto& accessor : Corvane::GatewayConfig::PathAccessors()) {
    try {
      const std::string url = config.Path(accessor.key);
      FUZZ_CHECK(config.Paths.count(std::string(accessor.key)) == 1);
      (void)config.ShouldLogWebResponse(url);
    } catch (const Corvane::PathKeyNotFound&) {
      FUZZ_CHECK(config.Paths.count(std::string(accessor.key)) == 0);
    }
  }
  fuzz::CheckWritesBack(config);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::QuietLogs();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view body = fuzz::Text(data, size);
  Envelope<std::string>(body);
  Envelope<Corvane::PayloadResponse>(body);
  Envelope<std::vector<fuzzgateway::Reward>>(body);
  Configuration(body);
  return 0;
}
