#include "platform_sdk/Model/Profile.h"

#include "platform/json/Json.h"

PLATFORM_JSON_INSTANTIATE(Brennic::Platform::Sdk::Model::Profile);
