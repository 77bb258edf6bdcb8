#include "battle/link/messages/UpdateMana.h"

#include "platform/json/Json.h"

PLATFORM_JSON_INSTANTIATE(Corvane::UpdateMana);
