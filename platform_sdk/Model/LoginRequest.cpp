#include "platform_sdk/Model/LoginRequest.h"

#include "platform/json/Json.h"

PLATFORM_JSON_INSTANTIATE(Brennic::Platform::Sdk::Model::LoginRequest);
