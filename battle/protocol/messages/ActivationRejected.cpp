/*
 * Keeps the full Json.h include here, while the ActivationRejected header needs only JsonExtern.h.
 */
#include "battle/protocol/messages/ActivationRejected.h"

#include "platform/json/Json.h"

PLATFORM_JSON_INSTANTIATE(Corvane::ActivationRejected);
