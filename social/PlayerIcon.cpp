/*
 * Instantiates the JSON support for PlayerIcon that its header declares extern.
 */
#include "social/PlayerIcon.h"

#include "platform/json/Json.h"

PLATFORM_JSON_INSTANTIATE(Corvane::PlayerIcon);
