/*
 * Gives ActivationConfirmed the PLATFORM_JSON_INSTANTIATE that its header's PLATFORM_JSON_EXTERN
 * refers to.
 */
#include "battle/protocol/messages/ActivationConfirmed.h"

#include "platform/json/Json.h"

PLATFORM_JSON_INSTANTIATE(Corvane::ActivationConfirmed);
