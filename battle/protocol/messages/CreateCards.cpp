/*
 * Instantiates the JSON code for CreateCards, matching the header's PLATFORM_JSON_EXTERN line.
 */
#include "battle/protocol/messages/CreateCards.h"

#include "platform/json/Json.h"

PLATFORM_JSON_INSTANTIATE(Corvane::CreateCards);
