/*
 * Provides the JSON instantiation that matches the extern declaration in PlayWayriderAuraRequest's
 * header.
 */
#include "battle/protocol/messages/PlayWayriderAuraRequest.h"

#include "platform/json/Json.h"

PLATFORM_JSON_INSTANTIATE(Corvane::PlayWayriderAuraRequest);
