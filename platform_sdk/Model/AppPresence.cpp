#include "platform_sdk/Model/AppPresence.h"

#include "platform/json/Json.h"

PLATFORM_JSON_INSTANTIATE(Brennic::Platform::Sdk::Model::AppPresence);
PLATFORM_JSON_INSTANTIATE(Brennic::Platform::Sdk::Model::PrivateMessage);
