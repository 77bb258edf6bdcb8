#include "platform_sdk/Orrin/IPC_Response.h"

#include <algorithm>
#include <stdexcept>

#include <boost/json.hpp>

#include "engine/Debug.h"
#include "platform_sdk/HttpUtilities/Utf8.h"
#include "platform_sdk/Orrin/OrrinLog.h"

namespace Brennic::Platform::Sdk::Orrin {
namespace {

constexpr std::size_t kHeader = 3;
constexpr std::size_t kMaxReply = 256;

// Bytes 3 to n (n within the buffer and the reply limit), trailing zeros
// dropped.
std::string Body(const std::vector<uint8_t>& bytes, int32_t bytesRead) {
  const std::size_t n = std::min({bytes.size(), kMaxReply, static_cast<std::size_t>(std::max(bytesRead, 0))});
  if (n <= kHeader) return {};
  std::string text(bytes.begin() + kHeader, bytes.begin() + static_cast<std::ptrdiff_t>(n));
  while (!text.empty() && text.back() == '\0') text.pop_back();
  return text;
}

}  // namespace

std::string IPC_Response::getValueFromKey(const std::string& source, const std::string& key) {
  const auto at = source.find(key);
  auto fail = [] {
    OrrinLog("getValueFromKey failed to find");
    return std::string();
  };
  if (at == std::string::npos) return fail();
  const auto colon = source.find(':', at + key.size());
  if (colon == std::string::npos) return fail();
  const auto open = source.find('"', colon + 1);
  if (open == std::string::npos || open + 1 >= source.size()) return fail();
  const auto close = source.find('"', open + 1);
  if (close == std::string::npos) return fail();
  std::string value = source.substr(open + 1, close - open - 1);
  // Only the code is shown: the message is the ticket.
  OrrinLog("getValueFromKey found '" + (key == "code" ? value : std::string("[redacted]")) + "'");
  return value;
}

IPC_Response IPC_Response::parseBruteForceBytes(const std::vector<uint8_t>& bytes, int32_t bytesRead) {
  std::string text = Body(bytes, bytesRead);
  // Invalid sequences would reach the caller as text: the reply is refused.
  if (!HttpUtilities::IsValidUtf8(text)) throw std::runtime_error("reply is not valid UTF-8");
  OrrinLog("parseBruteForceBytes read " + std::to_string(text.size()) + " bytes");
  return IPC_Response(getValueFromKey(text, "code"), getValueFromKey(text, "message"),
                      getValueFromKey(text, "jsonBody"));
}

IPC_Response IPC_Response::CreateFromJSON(const std::vector<uint8_t>& bytes, int32_t bytesRead) {
  const std::string text = Body(bytes, bytesRead);
  for (unsigned char c : text) {
    if (c > 127) throw std::runtime_error("reply is not ASCII");
  }
  const boost::json::value v = boost::json::parse(text);
  const auto& o = v.as_object();
  auto field = [&o](const char* name) {
    const auto* f = o.if_contains(name);
    return f && f->is_string() ? std::string(f->get_string()) : std::string();
  };
  return IPC_Response(field("code"), field("message"), field("jsonBody"));
}

IPC_Response IPC_Response::FromByteArray(const std::vector<uint8_t>& bytes, int32_t bytesRead) {
  const std::size_t n = std::min({bytes.size(), kMaxReply, static_cast<std::size_t>(std::max(bytesRead, 0))});
  std::size_t at = kHeader;
  auto next = [&]() {
    if (n < at + 2) throw std::runtime_error("reply layout cut short");
    const std::size_t length = bytes[at] | (static_cast<std::size_t>(bytes[at + 1]) << 8);
    at += 2;
    if (n < at + length) throw std::runtime_error("reply layout cut short");
    std::string s(bytes.begin() + static_cast<std::ptrdiff_t>(at),
                  bytes.begin() + static_cast<std::ptrdiff_t>(at + length));
    at += length;
    if (!HttpUtilities::IsValidUtf8(s)) throw std::runtime_error("reply text is not valid UTF-8");
    return s;
  };
  if (n < kHeader) throw std::runtime_error("reply layout cut short");
  std::string code = next();
  std::string message = next();
  std::string body = next();
  return IPC_Response(std::move(code), std::move(message), std::move(body));
}

}  // namespace Brennic::Platform::Sdk::Orrin
