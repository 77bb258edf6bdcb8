#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/json/JsonSpec.h"

namespace Brennic::Platform::Sdk::Model {

struct RegisterUserRequest {
  std::optional<std::string> Email;
  std::optional<std::string> Password;
  std::optional<std::string> DisplayName;
  std::optional<std::string> Country;
  bool AcceptedTC = false;
  std::optional<std::string> DateOfBirth;
};
BOOST_DESCRIBE_STRUCT(RegisterUserRequest, (), (Email, Password, DisplayName, Country, AcceptedTC, DateOfBirth))
CORVANE_JSON(RegisterUserRequest, CamelCase, (AcceptedTC, Name("acceptedTC")))

struct Tokens {
  std::string AccessToken;
  std::string RefreshToken;
  int32_t ExpiresIn = 0;
  std::string TokenType;
  std::string ClientID;
  std::string GameID;
  std::string DomainID;
  std::string PersonaID;
  std::string AccountID;
  std::string DisplayName;
};
BOOST_DESCRIBE_STRUCT(Tokens, (),
                      (AccessToken, RefreshToken, ExpiresIn, TokenType, ClientID, GameID, DomainID, PersonaID,
                       AccountID, DisplayName))
CORVANE_JSON(Tokens, AsIs, (AccessToken, Name("access_token")), (RefreshToken, Name("refresh_token")),
             (ExpiresIn, Name("expires_in")), (TokenType, Name("token_type")), (ClientID, Name("client_id")),
             (GameID, Name("game_id")), (DomainID, Name("domain_id")), (PersonaID, Name("persona_id")),
             (AccountID, Name("account_id")), (DisplayName, Name("display_name")))

struct Role {
  std::string RoleID;
  std::string Description;
  std::string GameID;
  std::string Tag;
};
BOOST_DESCRIBE_STRUCT(Role, (), (RoleID, Description, GameID, Tag))
CORVANE_JSON(Role, CamelCase)

struct Persona {
  std::string PersonaID;
  std::string AccountID;
  std::string GameID;
  std::vector<Role> roles;
};
BOOST_DESCRIBE_STRUCT(Persona, (), (PersonaID, AccountID, GameID, roles))
CORVANE_JSON(Persona, CamelCase)

struct RegisterUserResponse {
  std::string AccountID;
  std::string Email;
  std::string DisplayName;
  std::string DomainID;
  std::string ExternalID;
  Model::Tokens Tokens;
  Model::Persona Persona;
};
BOOST_DESCRIBE_STRUCT(RegisterUserResponse, (), (AccountID, Email, DisplayName, DomainID, ExternalID, Tokens, Persona))
CORVANE_JSON(RegisterUserResponse, CamelCase)

}  // namespace Brennic::Platform::Sdk::Model

PLATFORM_JSON_EXTERN(Brennic::Platform::Sdk::Model::RegisterUserRequest);
