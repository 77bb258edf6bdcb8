/*
 * Holds the JSON instantiation that pairs with PLATFORM_JSON_EXTERN in PlayArtifactRequest.h.
 */
#include "battle/protocol/messages/PlayArtifactRequest.h"

#include "platform/json/Json.h"

PLATFORM_JSON_INSTANTIATE(Corvane::PlayArtifactRequest);
