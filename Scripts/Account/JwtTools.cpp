#include "Scripts/Account/JwtTools.h"

#include "platform/codec/Base64.h"

namespace Mirelle::Session {

std::optional<std::string> JwtTools::DecodeJwt(std::string_view jwtToken) {
  if (jwtToken.empty() || jwtToken.size() > kMaxTokenLength) return std::nullopt;
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  for (;;) {
    const std::size_t dot = jwtToken.find('.', start);
    parts.push_back(
        jwtToken.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start));
    if (dot == std::string_view::npos) break;
    start = dot + 1;
  }
  if (parts.size() != 3) return std::nullopt;
  std::string payload(parts[1]);
  for (char& c : payload) {
    if (c == '-') c = '+';
    if (c == '_') c = '/';
  }
  if (payload.size() % 4 != 0) payload.append(4 - payload.size() % 4, '=');
  const std::vector<std::uint8_t> bytes = platform::codec::Base64Decode(payload, kMaxTokenLength + 4);
  return std::string(bytes.begin(), bytes.end());
}

std::optional<JwtData> JwtTools::GetJwtData(std::string_view jwt) {
  try {
    const std::optional<std::string> text = DecodeJwt(jwt);
    if (!text || text->empty()) return std::nullopt;
    return platform::json::Read<JwtData>(*text);
  } catch (const std::exception&) {
    // Not Base64, not UTF-8 JSON, or not an object: a token without claims.
    return std::nullopt;
  }
}

std::optional<std::string> JwtTools::GetJwtIss(std::string_view jwt) {
  const std::optional<JwtData> data = GetJwtData(jwt);
  if (!data) return std::nullopt;
  return data->Iss;
}

}  // namespace Mirelle::Session
