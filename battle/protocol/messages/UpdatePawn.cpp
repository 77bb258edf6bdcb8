/*
 * Instantiates the JSON code for UpdatePawn that its header declares extern.
 */
#include "battle/protocol/messages/UpdatePawn.h"

#include "platform/json/Json.h"

PLATFORM_JSON_INSTANTIATE(Corvane::UpdatePawn);
