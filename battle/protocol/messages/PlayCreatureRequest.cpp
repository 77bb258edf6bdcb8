#include "battle/link/messages/PlayCreatureRequest.h"

#include "platform/json/Json.h"

PLATFORM_JSON_INSTANTIATE(Corvane::PlayCreatureRequest);
