/*
 * Instantiates the JSON code for SpawnPawn that its header declares extern.
 */
#include "battle/protocol/messages/SpawnPawn.h"

#include "platform/json/Json.h"

PLATFORM_JSON_INSTANTIATE(Corvane::SpawnPawn);
