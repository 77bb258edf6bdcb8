/*
 * Holds the JSON instantiation that pairs with PLATFORM_JSON_EXTERN in MoveCard.h.
 */
#include "battle/protocol/messages/MoveCard.h"

#include "platform/json/Json.h"

PLATFORM_JSON_INSTANTIATE(Corvane::MoveCard);
