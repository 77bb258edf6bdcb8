#include "platform_sdk/Model/SocialSession.h"

#include "platform/json/Json.h"

PLATFORM_JSON_INSTANTIATE(Brennic::Platform::Sdk::Model::SocialSessionRequest);
