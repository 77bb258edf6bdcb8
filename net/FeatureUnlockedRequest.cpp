#include "net/FeatureUnlockedRequest.h"

#include "platform/json/Json.h"

PLATFORM_JSON_INSTANTIATE(Corvane::Net::FeatureUnlockedRequest);
