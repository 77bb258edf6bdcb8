#pragma once

#include <cstdint>
#include <string>

#include "platform/json/Json.h"

namespace Mirelle::Session {

// The identity service's reply to every grant and to the social-token login
// (the "grant"). The client reads access_token, refresh_token, persona_id and
// conflicting_persona_id; the rest is carried. Read by member name without
// regard to letter case; missing members stay empty. Holds secrets: never
// logged or stored as a whole.
struct PasswordGrantResponse {
  std::string AccessToken;   // a JWT: the bearer token and "X-ZhetAccessToken"
  std::string RefreshToken;  // renews the access token; kept across runs
  int32_t ExpiresIn = 0;     // seconds
  std::string TokenType;
  std::string ClientId;
  std::string GameId;
  std::string DomainId;
  std::string PersonaId;
  std::string AccountId;
  std::string DisplayName;
  // Set when the sign-in found another persona holding this account.
  std::string ConflictingPersonaId;
};
BOOST_DESCRIBE_STRUCT(PasswordGrantResponse, (),
                      (AccessToken, RefreshToken, ExpiresIn, TokenType, ClientId, GameId, DomainId, PersonaId,
                       AccountId, DisplayName, ConflictingPersonaId))
CORVANE_JSON(PasswordGrantResponse, AsIs | CaseInsensitive, (AccessToken, Name("access_token")),
             (RefreshToken, Name("refresh_token")), (ExpiresIn, Name("expires_in")),
             (TokenType, Name("token_type")), (ClientId, Name("client_id")), (GameId, Name("game_id")),
             (DomainId, Name("domain_id")), (PersonaId, Name("persona_id")), (AccountId, Name("account_id")),
             (DisplayName, Name("display_name")), (ConflictingPersonaId, Name("conflicting_persona_id")))

}  // namespace Mirelle::Session

PLATFORM_JSON_EXTERN(Mirelle::Session::PasswordGrantResponse);
