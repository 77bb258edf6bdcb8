#include "tools/fault-proxy/WireFormat.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace fault_proxy {

namespace {

constexpr std::string_view kEndOfHead = "\r\n\r\n";
constexpr std::size_t kChunkLineLimit = 1024;

bool SameText(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

std::string_view Trim(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

// A token character of RFC 9110 (methods and header names).
bool Token(std::string_view text) {
  constexpr std::string_view kMarks = "!#$%&'*+-.^_`|~";
  return !text.empty() && std::all_of(text.begin(), text.end(), [&](char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || kMarks.find(c) != std::string_view::npos;
  });
}

// Visible characters only (a request target).
bool Visible(std::string_view text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c > 0x20 && c < 0x7f; });
}

// A field value: no control character but the tab (bytes above 0x7f pass).
bool FieldValue(std::string_view text) {
  return std::none_of(text.begin(), text.end(), [](char c) {
    const auto u = static_cast<unsigned char>(c);
    return (u < 0x20 && c != '\t') || u == 0x7f;
  });
}

// "HTTP/" and one digit, a dot and one digit.
bool Version(std::string_view text) {
  return text.size() == 8 && text.substr(0, 5) == "HTTP/" &&
         std::isdigit(static_cast<unsigned char>(text[5])) && text[6] == '.' &&
         std::isdigit(static_cast<unsigned char>(text[7]));
}

std::string Shortened(std::string_view text) {
  constexpr std::size_t kShown = 60;
  std::string shown;
  for (char c : text.substr(0, kShown)) {
    shown += std::isprint(static_cast<unsigned char>(c)) ? c : '?';
  }
  return text.size() > kShown ? shown + "..." : shown;
}

// The head's lines after the start line, and its size; nullopt while the
// empty line has not come.
std::optional<std::pair<std::string_view, std::size_t>> FindHead(std::string_view bytes, std::size_t limit) {
  std::size_t end = bytes.find(kEndOfHead);
  if (end == std::string_view::npos) {
    if (bytes.size() > limit) throw WireError("head larger than " + std::to_string(limit) + " bytes");
    return std::nullopt;
  }
  std::size_t size = end + kEndOfHead.size();
  if (size > limit) throw WireError("head larger than " + std::to_string(limit) + " bytes");
  return std::make_pair(bytes.substr(0, end + 2), size);
}

// Splits "line\r\nline\r\n" into the start line and the header fields.
std::string_view ReadFields(std::string_view lines, HttpHead& head) {
  std::size_t first = lines.find("\r\n");
  std::string_view start = lines.substr(0, first);
  lines.remove_prefix(first + 2);
  while (!lines.empty()) {
    std::size_t end = lines.find("\r\n");
    std::string_view line = lines.substr(0, end);
    lines.remove_prefix(end + 2);
    std::size_t colon = line.find(':');
    if (colon == std::string_view::npos || !Token(line.substr(0, colon)) ||
        !FieldValue(line.substr(colon + 1))) {
      throw WireError("malformed header line \"" + Shortened(line) + "\"");
    }
    head.headers.emplace_back(std::string(line.substr(0, colon)), std::string(Trim(line.substr(colon + 1))));
  }
  return start;
}

}  // namespace

std::optional<std::string> HttpHead::Header(std::string_view name) const {
  for (const auto& [field, value] : headers) {
    if (SameText(field, name)) return value;
  }
  return std::nullopt;
}

std::string HttpHead::CallKind() const { return method + " " + target.substr(0, target.find('?')); }

bool HttpHead::Chunked() const {
  std::optional<std::string> coding = Header("Transfer-Encoding");
  if (!coding) return false;
  std::string_view last = *coding;
  if (std::size_t comma = last.rfind(','); comma != std::string_view::npos) last.remove_prefix(comma + 1);
  return SameText(Trim(last), "chunked");
}

std::optional<uint64_t> HttpHead::ContentLength() const {
  std::optional<uint64_t> length;
  for (const auto& [field, value] : headers) {
    if (!SameText(field, "Content-Length")) continue;
    uint64_t parsed = 0;
    auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), parsed);
    if (value.empty() || ec != std::errc() || end != value.data() + value.size()) {
      throw WireError("bad Content-Length \"" + Shortened(value) + "\"");
    }
    if (length && *length != parsed) throw WireError("two different Content-Length headers");
    length = parsed;
  }
  return length;
}

std::optional<HttpHead> ParseRequestHead(std::string_view bytes, std::size_t limit) {
  auto found = FindHead(bytes, limit);
  if (!found) return std::nullopt;
  HttpHead head;
  head.size = found->second;
  std::string_view start = ReadFields(found->first, head);
  std::size_t space1 = start.find(' ');
  std::size_t space2 = space1 == std::string_view::npos ? space1 : start.find(' ', space1 + 1);
  if (space2 == std::string_view::npos || !Token(start.substr(0, space1)) ||
      !Visible(start.substr(space1 + 1, space2 - space1 - 1)) || !Version(start.substr(space2 + 1))) {
    throw WireError("malformed request line \"" + Shortened(start) + "\"");
  }
  head.method = std::string(start.substr(0, space1));
  head.target = std::string(start.substr(space1 + 1, space2 - space1 - 1));
  return head;
}

std::optional<HttpHead> ParseResponseHead(std::string_view bytes, std::size_t limit) {
  auto found = FindHead(bytes, limit);
  if (!found) return std::nullopt;
  HttpHead head;
  head.size = found->second;
  std::string_view start = ReadFields(found->first, head);
  int32_t status = 0;
  bool ok = start.size() >= 12 && Version(start.substr(0, 8)) && start[8] == ' ' && FieldValue(start);
  if (ok) {
    std::string_view code = start.substr(9, 3);
    auto [end, ec] = std::from_chars(code.data(), code.data() + code.size(), status);
    ok = ec == std::errc() && end == code.data() + code.size() && status >= 100 && status <= 599 &&
         (start.size() == 12 || start[12] == ' ');
  }
  if (!ok) throw WireError("malformed status line \"" + Shortened(start) + "\"");
  head.status = status;
  return head;
}

std::optional<ChunkLine> ParseChunkLine(std::string_view bytes) {
  std::size_t end = bytes.find("\r\n");
  if (end == std::string_view::npos) {
    if (bytes.size() > kChunkLineLimit) throw WireError("chunk size line longer than 1 KiB");
    return std::nullopt;
  }
  if (end > kChunkLineLimit) throw WireError("chunk size line longer than 1 KiB");
  std::string_view digits = bytes.substr(0, std::min(end, bytes.find(';')));
  digits = Trim(digits);
  ChunkLine line;
  auto [stop, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), line.length, 16);
  if (digits.empty() || ec != std::errc() || stop != digits.data() + digits.size()) {
    throw WireError("bad chunk size \"" + Shortened(bytes.substr(0, end)) + "\"");
  }
  line.lineSize = end + 2;
  return line;
}

std::optional<FrameHeader> ParseFrameHeader(std::string_view bytes) {
  if (bytes.size() < 2) return std::nullopt;
  auto byte = [&](std::size_t i) { return static_cast<uint8_t>(bytes[i]); };
  FrameHeader header;
  header.fin = (byte(0) & 0x80) != 0;
  header.opcode = byte(0) & 0x0f;
  header.masked = (byte(1) & 0x80) != 0;
  uint64_t length = byte(1) & 0x7f;
  std::size_t at = 2;
  std::size_t extended = length == 126 ? 2 : length == 127 ? 8 : 0;
  if (bytes.size() < at + extended + (header.masked ? 4 : 0)) return std::nullopt;
  if (extended != 0) {
    length = 0;
    for (std::size_t i = 0; i < extended; ++i) length = (length << 8) | byte(at + i);
    at += extended;
    if ((length >> 63) != 0) throw WireError("frame length with its top bit set");
  }
  if (header.masked) {
    for (std::size_t i = 0; i < 4; ++i) header.mask[i] = byte(at + i);
    at += 4;
  }
  header.payloadLength = length;
  header.headerSize = at;
  return header;
}

std::string FramePayload(const FrameHeader& header, std::string_view frame) {
  std::string payload(frame.substr(header.headerSize, header.payloadLength));
  if (header.masked) {
    for (std::size_t i = 0; i < payload.size(); ++i)
      payload[i] = static_cast<char>(payload[i] ^ header.mask[i % 4]);
  }
  return payload;
}

}  // namespace fault_proxy
