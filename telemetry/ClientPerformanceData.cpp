/*
 * Instantiates the JSON support that the header declares extern.
 */
#include "telemetry/ClientPerformanceData.h"

#include "platform/json/Json.h"

PLATFORM_JSON_INSTANTIATE(Corvane::TimeThresholds);
PLATFORM_JSON_INSTANTIATE(Corvane::ClientPerformanceData);
