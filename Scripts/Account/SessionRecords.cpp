#include "Scripts/Account/SessionRecords.h"

#include "platform/json/Json.h"

PLATFORM_JSON_INSTANTIATE(Mirelle::Session::LoginAnonRequest);
PLATFORM_JSON_INSTANTIATE(Mirelle::Session::LoginAuthorizationRequest);
PLATFORM_JSON_INSTANTIATE(Mirelle::Session::LoginRequest);
PLATFORM_JSON_INSTANTIATE(Mirelle::Session::ExternalRegisterRequest);
PLATFORM_JSON_INSTANTIATE(Mirelle::Session::SessionResponse);
