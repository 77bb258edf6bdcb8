#include "battle/link/messages/UpdatePawn.h"

#include "platform/json/Json.h"

PLATFORM_JSON_INSTANTIATE(Corvane::UpdatePawn);
