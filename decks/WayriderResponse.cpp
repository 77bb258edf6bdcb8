/*
 * Holds the JSON instantiation that the header declares for WayriderResponse.
 */
#include "decks/WayriderResponse.h"

#include "platform/json/Json.h"

PLATFORM_JSON_INSTANTIATE(Corvane::WayriderResponse);
