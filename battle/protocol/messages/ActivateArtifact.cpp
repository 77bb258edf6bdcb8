/*
 * Pairs the header's PLATFORM_JSON_EXTERN with its single PLATFORM_JSON_INSTANTIATE for
 * ActivateArtifact.
 */
#include "battle/protocol/messages/ActivateArtifact.h"

#include "platform/json/Json.h"

PLATFORM_JSON_INSTANTIATE(Corvane::ActivateArtifact);
