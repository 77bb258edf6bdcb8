/*
 * Instantiates the JSON code of both feed records here, matching the header's extern declarations.
 */
#include "decks/DeckFeedGetResponse.h"

#include "platform/json/Json.h"

PLATFORM_JSON_INSTANTIATE(Corvane::Net::DeckFeedGetResponse);
PLATFORM_JSON_INSTANTIATE(Corvane::Net::DeckFeedMarkReadRequest);
