/*
 * Holds the one JSON instantiation behind the extern declaration in PlaySpellRequest's header.
 */
#include "battle/protocol/messages/PlaySpellRequest.h"

#include "platform/json/Json.h"

PLATFORM_JSON_INSTANTIATE(Corvane::PlaySpellRequest);
