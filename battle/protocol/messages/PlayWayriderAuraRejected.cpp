/*
 * Provides the JSON instantiation that users of PlayWayriderAuraRejected's header link against.
 */
#include "battle/protocol/messages/PlayWayriderAuraRejected.h"

#include "platform/json/Json.h"

PLATFORM_JSON_INSTANTIATE(Corvane::PlayWayriderAuraRejected);
