#include "platform_sdk/Model/PresenceSettings.h"

#include "platform/json/Json.h"

PLATFORM_JSON_INSTANTIATE(Brennic::Platform::Sdk::Model::PresenceSettings);
