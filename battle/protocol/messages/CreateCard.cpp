/*
 * Supplies the PLATFORM_JSON_INSTANTIATE line for CreateCard, whose header holds the
 * PLATFORM_JSON_EXTERN.
 */
#include "battle/protocol/messages/CreateCard.h"

#include "platform/json/Json.h"

PLATFORM_JSON_INSTANTIATE(Corvane::CreateCard);
