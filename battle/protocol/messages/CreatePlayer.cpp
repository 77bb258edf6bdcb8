/*
 * Instantiates the JSON code for CreatePlayer, matching the header's PLATFORM_JSON_EXTERN line.
 */
#include "battle/protocol/messages/CreatePlayer.h"

#include "platform/json/Json.h"

PLATFORM_JSON_INSTANTIATE(Corvane::CreatePlayer);
