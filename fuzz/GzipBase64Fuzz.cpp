// Decoding Base64 text and inflating gzip data from outside: the shared
// codec (with its size limits) and the inflating stream over gateway reply
// bodies.
//
// The first byte picks a limit; the rest is the data, read both as Base64
// text and as gzip bytes.
//
// Properties: only the codec's own errors escape; decoded Base64 encodes and
// decodes to the same bytes; inflation never yields more than the limit, and
// what it yields compresses and inflates back to itself, also with the limit
// set to exactly its size.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "fuzz/FuzzSupport.h"
#include "net/webmanager/WebStream.h"
#include "platform/codec/Base64.h"
#include "platform/codec/Gzip.h"

namespace {

namespace codec = platform::codec;

constexpr std::size_t kLimits[] = {0, 1, 3, 64, 4096, 64 * 1024};

void Base64(std::string_view text, std::size_t limit) {
  std::vector<std::uint8_t> decoded;
  try {
    decoded = codec::Base64Decode(text, limit);
  } catch (const codec::Base64Error&) {
    return;
  }
  FUZZ_CHECK(text.size() <= limit);
  FUZZ_CHECK(decoded.size() <= text.size() / 4 * 3);
  const std::string encoded = codec::Base64Encode(decoded);
  FUZZ_CHECK(codec::Base64Decode(encoded) == decoded);
}

void RawBytesThroughBase64(std::span<const std::uint8_t> bytes) {
  const std::string encoded = codec::Base64Encode(bytes);
  FUZZ_CHECK(encoded.size() == (bytes.size() + 2) / 3 * 4);
  const std::vector<std::uint8_t> decoded = codec::Base64Decode(encoded, encoded.size());
  FUZZ_CHECK(std::equal(decoded.begin(), decoded.end(), bytes.begin(), bytes.end()));
}

void Gzip(std::span<const std::uint8_t> bytes, std::size_t limit) {
  std::vector<std::uint8_t> inflated;
  try {
    inflated = codec::GzipDecompress(bytes, limit);
  } catch (const codec::GzipError&) {
    return;
  }
  FUZZ_CHECK(inflated.size() <= limit);
  const std::vector<std::uint8_t> again = codec::GzipDecompress(codec::GzipCompress(inflated), inflated.size());
  FUZZ_CHECK(again == inflated);
}

void RawBytesThroughGzip(std::span<const std::uint8_t> bytes) {
  const std::vector<std::uint8_t> inflated = codec::GzipDecompress(codec::GzipCompress(bytes), bytes.size());
  FUZZ_CHECK(std::equal(inflated.begin(), inflated.end(), bytes.begin(), bytes.end()));
  if (!bytes.empty()) {
    bool refused = false;
    try {
      codec::GzipDecompress(codec::GzipCompress(bytes), bytes.size() - 1);
    } catch (const codec::GzipError&) {
      refused = true;
    }
    FUZZ_CHECK(refused);
  }
}

// A gateway reply body inflated through the stream the reply handlers use.
void ReplyStream(std::string_view body, std::size_t limit) {
  auto raw = std::make_shared<Tolvar::WebManager::MemoryStream>(std::string(body));
  Tolvar::WebManager::GZipStream stream(raw, limit);
  std::string inflated;
  try {
    Tolvar::WebManager::StreamUtils::CopyStream(stream, inflated);
  } catch (const std::runtime_error&) {
    return;
  }
  FUZZ_CHECK(inflated.size() <= limit);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const std::size_t limit = kLimits[data[0] % std::size(kLimits)];
  const auto bytes = fuzz::Bytes(data + 1, size - 1);
  const std::string_view text = fuzz::Text(data + 1, size - 1);
  Base64(text, limit);
  Base64(text, text.size());
  RawBytesThroughBase64(bytes);
  Gzip(bytes, limit);
  RawBytesThroughGzip(bytes);
  ReplyStream(text, limit);
  return 0;
}
