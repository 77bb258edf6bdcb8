/*
 * Each record in the header's PLATFORM_JSON_EXTERN lines needs its matching line here.
 */
#include "net/FeatureConfigs.h"

#include "platform/json/Json.h"

PLATFORM_JSON_INSTANTIATE(Corvane::TeamsConfig);
PLATFORM_JSON_INSTANTIATE(Corvane::StoreConfig);
PLATFORM_JSON_INSTANTIATE(Corvane::EventsConfig);
