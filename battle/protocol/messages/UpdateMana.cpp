/*
 * Instantiates the JSON code for UpdateMana that its header declares extern.
 */
#include "battle/protocol/messages/UpdateMana.h"

#include "platform/json/Json.h"

PLATFORM_JSON_INSTANTIATE(Corvane::UpdateMana);
