/*
 * Provides the JSON instantiation that matches the extern declaration in RequestPlayTrick's
 * header.
 */
#include "battle/protocol/messages/RequestPlayTrick.h"

#include "platform/json/Json.h"

PLATFORM_JSON_INSTANTIATE(Corvane::RequestPlayTrick);
