#include "platform_sdk/Model/FailureMessage.h"

#include "platform/json/Json.h"

PLATFORM_JSON_INSTANTIATE(Brennic::Platform::Sdk::Model::Ack);
