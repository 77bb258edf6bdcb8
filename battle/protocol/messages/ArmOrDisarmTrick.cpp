/*
 * Matches the PLATFORM_JSON_EXTERN line that closes the ArmOrDisarmTrick header.
 */
#include "battle/protocol/messages/ArmOrDisarmTrick.h"

#include "platform/json/Json.h"

PLATFORM_JSON_INSTANTIATE(Corvane::ArmOrDisarmTrick);
