#pragma once

#include <cstdint>
#include <string>

#include "platform_sdk/Model/UnixTime.h"

namespace Brennic::Platform::Sdk::Model {

// An access token with its refresh token and expiry.
struct Credentials {
  Credentials() = default;
  // ExpiresAt = the current Unix second + expiresAfter.
  Credentials(std::string jwt, std::string refreshToken, int32_t expiresAfter, std::string credentialType)
      : Jwt(std::move(jwt)),
        RefreshToken(std::move(refreshToken)),
        ExpiresAt(UnixTime::NowSeconds() + expiresAfter),
        CredentialType(std::move(credentialType)) {}

  std::string Jwt;
  std::string RefreshToken;
  // Unix seconds, held in 64 bits.
  int64_t ExpiresAt = 0;
  std::string CredentialType;

  // True once ExpiresAt lies before the current Unix second; at ExpiresAt
  // itself the token is still used.
  bool IsExpired() const { return ExpiresAt < UnixTime::NowSeconds(); }
};

}  // namespace Brennic::Platform::Sdk::Model
