/*
 * Instantiates the JSON code for PlayCreatureRequest that its header declares extern.
 */
#include "battle/protocol/messages/PlayCreatureRequest.h"

#include "platform/json/Json.h"

PLATFORM_JSON_INSTANTIATE(Corvane::PlayCreatureRequest);
