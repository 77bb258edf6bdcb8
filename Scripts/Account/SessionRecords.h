#pragma once

// The identity service's request and reply records, and the gateway
// session's. Requests are JSON objects with their members in the order
// declared, null members written as null; replies are read by member name
// without regard to letter case, unknown members ignored, missing ones kept
// at their defaults.

#include <cstdint>
#include <optional>
#include <string>

#include <boost/json/object.hpp>

#include "Scripts/Account/PasswordGrantResponse.h"
#include "platform/json/Json.h"

namespace Mirelle::Session {

// Anonymous grant of this install.
struct LoginAnonRequest {
  std::string GrantType = "persona";
  std::string InstallId;
};
BOOST_DESCRIBE_STRUCT(LoginAnonRequest, (), (GrantType, InstallId))
CORVANE_JSON(LoginAnonRequest, AsIs, (GrantType, Name("grant_type")), (InstallId, Name("install_id")))

// Authorization-code grant (the code a web sign-in hands back).
struct LoginAuthorizationRequest {
  std::string GrantType = "authorization_code";
  std::string Code;
  std::string RedirectUri = "skariths://auth";
};
BOOST_DESCRIBE_STRUCT(LoginAuthorizationRequest, (), (GrantType, Code, RedirectUri))
CORVANE_JSON(LoginAuthorizationRequest, AsIs, (GrantType, Name("grant_type")), (Code, Name("code")),
             (RedirectUri, Name("redirect_uri")))

// Password grant with the e-mail and password the player typed.
struct LoginRequest {
  std::string GrantType = "password";
  std::string UserName;
  std::string Password;
};
BOOST_DESCRIBE_STRUCT(LoginRequest, (), (GrantType, UserName, Password))
CORVANE_JSON(LoginRequest, AsIs, (GrantType, Name("grant_type")), (UserName, Name("username")),
             (Password, Name("password")))

// Refresh grant.
struct RefreshRequest {
  std::string GrantType = "refresh_token";
  std::string RefreshToken;
};
BOOST_DESCRIBE_STRUCT(RefreshRequest, (), (GrantType, RefreshToken))
CORVANE_JSON(RefreshRequest, AsIs, (GrantType, Name("grant_type")), (RefreshToken, Name("refresh_token")))

// Body of the social-token login and of the social link: the platform's id token.
struct ExternalLoginRequest {
  std::string Token;
};
BOOST_DESCRIBE_STRUCT(ExternalLoginRequest, (), (Token))
CORVANE_JSON(ExternalLoginRequest, AsIs, (Token, Name("social_token")))

// Registration with a social account.
struct ExternalRegisterRequest {
  std::string SocialType;
  std::string SocialToken;
  // Null when the install id given is empty.
  std::optional<std::string> InstallId;
  bool AcceptedTos = true;
  std::string DisplayName;
};
BOOST_DESCRIBE_STRUCT(ExternalRegisterRequest, (),
                      (SocialType, SocialToken, InstallId, AcceptedTos, DisplayName))
CORVANE_JSON(ExternalRegisterRequest, AsIs, (SocialType, Name("socialType")),
             (SocialToken, Name("socialToken")), (InstallId, Name("installID")),
             (AcceptedTos, Name("acceptedTC")), (DisplayName, Name("displayName")))

struct RegisterResponse {
  PasswordGrantResponse Tokens;
  std::string Code;
  std::string grpcCode;
  int32_t Error = 0;
};
BOOST_DESCRIBE_STRUCT(RegisterResponse, (), (Tokens, Code, grpcCode, Error))
CORVANE_JSON(RegisterResponse, AsIs | CaseInsensitive, (Tokens, Name("tokens")), (Code, Name("code")),
             (grpcCode, Name("grpcCode")), (Error, Name("error")))

// Any JSON object.
struct SocialUnlinkResponse {};
BOOST_DESCRIBE_STRUCT(SocialUnlinkResponse, (), ())

// The error body of the social-token login (401) and the registration (400).
struct ErrorResponse {
  std::string Error;
};
BOOST_DESCRIBE_STRUCT(ErrorResponse, (), (Error))
CORVANE_JSON(ErrorResponse, AsIs | CaseInsensitive, (Error, Name("error")))

// What the client tells the gateway about itself when a session starts.
struct SessionMetaDataRecord {
  std::string appVersion;
  std::string deviceInfo;
  std::string graphicsDeviceName;
  std::string graphicsDeviceType;
  int32_t graphicsMemorySize = 0;
  std::string osName;
  std::string osVersion;
  std::string platform;
  int32_t processorCount = 0;
  int32_t processorFrequency = 0;
  std::string processorType;
  std::string protocolVersion;
  std::string screenResolution;
  int32_t systemMemorySize = 0;
  std::string graphicsSettings;
  bool fullscreen = false;
  boost::json::object otherSettings;
};
BOOST_DESCRIBE_STRUCT(SessionMetaDataRecord, (),
                      (appVersion, deviceInfo, graphicsDeviceName, graphicsDeviceType, graphicsMemorySize,
                       osName, osVersion, platform, processorCount, processorFrequency, processorType,
                       protocolVersion, screenResolution, systemMemorySize, graphicsSettings, fullscreen,
                       otherSettings))

struct SessionStartRequest {
  SessionMetaDataRecord metaData;
};
BOOST_DESCRIBE_STRUCT(SessionStartRequest, (), (metaData))

// Payload of the session start.
struct SessionResponse {
  std::string sessionId;
  int64_t sessionExpiresAt = 0;  // Unix epoch milliseconds
};
BOOST_DESCRIBE_STRUCT(SessionResponse, (), (sessionId, sessionExpiresAt))
CORVANE_JSON(SessionResponse, AsIs | CaseInsensitive)

}  // namespace Mirelle::Session

PLATFORM_JSON_EXTERN(Mirelle::Session::LoginAnonRequest);
PLATFORM_JSON_EXTERN(Mirelle::Session::LoginAuthorizationRequest);
PLATFORM_JSON_EXTERN(Mirelle::Session::LoginRequest);
PLATFORM_JSON_EXTERN(Mirelle::Session::ExternalRegisterRequest);
PLATFORM_JSON_EXTERN(Mirelle::Session::SessionResponse);
