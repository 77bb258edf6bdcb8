/*
 * Instantiates the JSON support for UserData that its header declares extern.
 */
#include "net/UserData.h"

#include "platform/json/Json.h"

PLATFORM_JSON_INSTANTIATE(Corvane::UserData);
