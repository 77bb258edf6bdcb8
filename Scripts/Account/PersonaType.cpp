#include "Scripts/Account/PersonaType.h"

#include "platform/json/Json.h"

PLATFORM_JSON_INSTANTIATE(Corvane::Account::PersonaType);
PLATFORM_JSON_INSTANTIATE(Corvane::Net::SocialAccountType);
