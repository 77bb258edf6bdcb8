#include "Scripts/Account/PasswordGrantResponse.h"

#include "platform/json/Json.h"

PLATFORM_JSON_INSTANTIATE(Mirelle::Session::PasswordGrantResponse);
