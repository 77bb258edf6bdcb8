#include "platform_sdk/Model/GameChannel.h"

#include "platform/json/Json.h"

PLATFORM_JSON_INSTANTIATE(Brennic::Platform::Sdk::Model::GameChannel);
