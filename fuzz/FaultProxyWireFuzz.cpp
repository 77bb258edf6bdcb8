// The fault proxy's reading of what it forwards: HTTP/1.1 request and
// response heads, chunk size lines and WebSocket frame headers.
//
// The first byte picks the reader; the rest is its input.
//
// Properties: only WireError escapes; a head is never larger than the limit
// or its input and ends with the empty line; a request's call kind is its
// method, a space and a path without a query; a status is 100 to 599; a
// chunk line fits its input and ends with CRLF; a frame header is 2 to 14
// bytes within its input, its length never has the top bit set, and the
// payload read from it is never longer than the frame's length or its input.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/FuzzSupport.h"
#include "tools/fault-proxy/WireFormat.h"

namespace {

constexpr std::size_t kLimit = 4096;

void CheckHead(const fault_proxy::HttpHead& head, std::string_view bytes, bool response) {
  FUZZ_CHECK(head.size <= kLimit && head.size <= bytes.size());
  FUZZ_CHECK(bytes.substr(0, head.size).ends_with("\r\n\r\n"));
  if (response) {
    FUZZ_CHECK(head.status >= 100 && head.status <= 599);
  } else {
    const std::string kind = head.CallKind();
    FUZZ_CHECK(kind.starts_with(head.method + " "));
    FUZZ_CHECK(kind.find('?') == std::string::npos);
  }
  try {
    (void)head.ContentLength();
  } catch (const fault_proxy::WireError&) {
  }
  (void)head.Chunked();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::string_view bytes = fuzz::Text(data + 1, size - 1);
  try {
    switch (data[0] % 4) {
      case 0:
        if (auto head = fault_proxy::ParseRequestHead(bytes, kLimit)) CheckHead(*head, bytes, false);
        break;
      case 1:
        if (auto head = fault_proxy::ParseResponseHead(bytes, kLimit)) CheckHead(*head, bytes, true);
        break;
      case 2:
        if (auto line = fault_proxy::ParseChunkLine(bytes)) {
          FUZZ_CHECK(line->lineSize <= bytes.size());
          FUZZ_CHECK(bytes.substr(0, line->lineSize).ends_with("\r\n"));
        }
        break;
      default:
        if (auto header = fault_proxy::ParseFrameHeader(bytes)) {
          FUZZ_CHECK(header->headerSize >= 2 && header->headerSize <= 14 &&
                     header->headerSize <= bytes.size());
          FUZZ_CHECK((header->payloadLength >> 63) == 0);
          const std::string payload = fault_proxy::FramePayload(*header, bytes);
          FUZZ_CHECK(payload.size() <= header->payloadLength);
          FUZZ_CHECK(payload.size() <= bytes.size() - header->headerSize);
        }
        break;
    }
  } catch (const fault_proxy::WireError&) {
  }
  return 0;
}
