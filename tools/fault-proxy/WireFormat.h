#pragma once

// The two wire forms the fault proxy reads while it forwards: HTTP/1.1 message
// heads (to name a request's call kind and find where its body ends) and
// WebSocket frame headers (to count, match, hold and repeat whole frames).
// Both only read: the proxy forwards the bytes it was given, unchanged.
//
// Limits: a head is refused past the caller's size limit; a frame length with
// its top bit set is malformed (RFC 6455 5.2); lengths are not capped here,
// the caller compares them with its own limit before buffering.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace fault_proxy {

// One HTTP/1.1 request or response head, up to and including the empty line.
struct HttpHead {
  // Request: method and target ("GET", "/api/x?y=1"). Response: empty.
  std::string method;
  std::string target;
  // Response: the status code (100-599). Request: 0.
  int32_t status = 0;
  std::vector<std::pair<std::string, std::string>> headers;  // names as sent
  std::size_t size = 0;                                      // bytes of the head

  // The first value of a header, its name compared without case.
  std::optional<std::string> Header(std::string_view name) const;
  // "GET /api/x": the method and the target's path, without its query.
  std::string CallKind() const;
  // A "Transfer-Encoding" whose last coding is chunked.
  bool Chunked() const;
  // The "Content-Length", when present. Throws WireError when it is not
  // digits or does not fit, or when two of them differ.
  std::optional<uint64_t> ContentLength() const;
};

struct WireError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// The head at the start of `bytes`: nullopt while the empty line has not
// come (and `bytes` is within `limit`). Throws WireError for a head larger
// than `limit`, a malformed start line or header line.
std::optional<HttpHead> ParseRequestHead(std::string_view bytes, std::size_t limit);
std::optional<HttpHead> ParseResponseHead(std::string_view bytes, std::size_t limit);

// The size line of one chunk of a chunked body ("1a;ext\r\n"): its length
// and the bytes of the line, or nullopt while the line has not come. Throws
// WireError for a line that is not hex digits or longer than 1 KiB.
struct ChunkLine {
  uint64_t length = 0;
  std::size_t lineSize = 0;
};
std::optional<ChunkLine> ParseChunkLine(std::string_view bytes);

// The header of one WebSocket frame.
struct FrameHeader {
  bool fin = false;
  uint8_t opcode = 0;  // 0 continuation, 1 text, 2 binary, 8 close, 9 ping, 10 pong
  bool masked = false;
  uint8_t mask[4] = {0, 0, 0, 0};
  uint64_t payloadLength = 0;
  std::size_t headerSize = 0;  // 2 to 14 bytes

  bool Control() const { return (opcode & 0x8) != 0; }
};

// The frame header at the start of `bytes`, nullopt while incomplete. Throws
// WireError for a 64-bit length with its top bit set.
std::optional<FrameHeader> ParseFrameHeader(std::string_view bytes);

// A frame's payload as sent (unmasked for a masked frame).
std::string FramePayload(const FrameHeader& header, std::string_view frame);

}  // namespace fault_proxy
