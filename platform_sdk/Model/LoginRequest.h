#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/json/JsonSpec.h"
#include "platform_sdk/Model/Credentials.h"

namespace Brennic::Platform::Sdk::Model {

// Body of a refresh at the token endpoint.
struct RefreshTokenRequest {
  std::optional<std::string> GrantType = std::string("refresh_token");
  std::optional<std::string> RefreshToken;
};
BOOST_DESCRIBE_STRUCT(RefreshTokenRequest, (), (GrantType, RefreshToken))
CORVANE_JSON(RefreshTokenRequest, AsIs, (GrantType, Name("grant_type")), (RefreshToken, Name("refresh_token")))

// Body of a login at the token endpoint; unset members travel as null.
struct LoginRequest {
  static constexpr const char* GRANTTYPE_PASSWORD = "password";
  static constexpr const char* GRANTTYPE_EXCHANGE = "exchange";
  static constexpr const char* GRANTTYPE_REFRESH = "refresh_token";

  std::optional<std::string> GrantType;
  std::optional<std::string> Password;
  std::optional<std::string> Email;
  std::optional<std::string> Ticket;
  std::optional<std::string> RefreshToken;
};
BOOST_DESCRIBE_STRUCT(LoginRequest, (), (GrantType, Password, Email, Ticket, RefreshToken))
CORVANE_JSON(LoginRequest, AsIs, (GrantType, Name("grant_type")), (Password, Name("password")),
             (Email, Name("username")), (Ticket, Name("ticket")), (RefreshToken, Name("refresh_token")))

// The token endpoint's reply.
struct PlatformLoginResponse {
  std::string access_token;
  std::string refresh_token;
  int32_t expires_in = 0;
  std::string token_type;
  std::string client_id;
  std::string game_id;
  std::string domain_id;
  std::string persona_id;
  std::string account_id;
  std::string display_name;
};
BOOST_DESCRIBE_STRUCT(PlatformLoginResponse, (),
                      (access_token, refresh_token, expires_in, token_type, client_id, game_id, domain_id, persona_id,
                       account_id, display_name))

// A login's outcome as the client keeps it.
struct LoginResponse {
  LoginResponse() = default;
  explicit LoginResponse(const PlatformLoginResponse& r)
      : Credentials(r.access_token, r.refresh_token, r.expires_in, r.token_type),
        ClientId(r.client_id),
        GameId(r.game_id),
        DomainId(r.domain_id),
        PersonaId(r.persona_id),
        AccountId(r.account_id),
        DisplayName(r.display_name) {}

  Model::Credentials Credentials;
  std::string ClientId;
  std::string GameId;
  std::string DomainId;
  std::string PersonaId;
  std::string AccountId;
  std::string DisplayName;
};

}  // namespace Brennic::Platform::Sdk::Model

PLATFORM_JSON_EXTERN(Brennic::Platform::Sdk::Model::LoginRequest);
