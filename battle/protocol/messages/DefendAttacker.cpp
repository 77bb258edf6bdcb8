/*
 * Instantiates the JSON code for DefendAttacker, matching the header's PLATFORM_JSON_EXTERN line.
 */
#include "battle/protocol/messages/DefendAttacker.h"

#include "platform/json/Json.h"

PLATFORM_JSON_INSTANTIATE(Corvane::DefendAttacker);
