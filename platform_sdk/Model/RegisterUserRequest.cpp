#include "platform_sdk/Model/RegisterUserRequest.h"

#include "platform/json/Json.h"

PLATFORM_JSON_INSTANTIATE(Brennic::Platform::Sdk::Model::RegisterUserRequest);
