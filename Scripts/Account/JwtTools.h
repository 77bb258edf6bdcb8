#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/json/Json.h"

namespace Mirelle::Session {

// The claims the client reads from a token payload. They say what the token
// claims, nothing more: the signature is never checked here, so no decision
// about access rests on them (the servers check every token they receive).
struct JwtData {
  // Issuer of the token ("iss", matched without regard to letter case).
  std::string Iss;
  // Scopes granted to the token ("zhet-scps"); carried, not read.
  std::vector<std::string> Scopes;
};
BOOST_DESCRIBE_STRUCT(JwtData, (), (Iss, Scopes))
CORVANE_JSON(JwtData, AsIs | CaseInsensitive, (Iss, Name("iss")), (Scopes, Name("zhet-scps")))

// Reads the payload of a JSON Web Token locally, without verifying it. A
// token of more than kMaxTokenLength characters is refused as having no
// payload, so outside text cannot make the decoder allocate without bound.
class JwtTools {
 public:
  static constexpr std::size_t kMaxTokenLength = 64 * 1024;

  // The payload text, or none for an empty token, one that is not exactly
  // three "."-separated parts, or one that is too long. Throws
  // platform::codec::Base64Error for a payload that is not Base64.
  static std::optional<std::string> DecodeJwt(std::string_view jwtToken);
  // The payload read as JwtData; none when there is no payload text or it is
  // empty, or when it does not decode or parse.
  static std::optional<JwtData> GetJwtData(std::string_view jwt);
  // The issuer, or none when there is no record.
  static std::optional<std::string> GetJwtIss(std::string_view jwt);
};

}  // namespace Mirelle::Session
