/*
 * Provides the JSON instantiations that the header declares extern.
 */
#include "decks/DeckResponse.h"

#include "platform/json/Json.h"

PLATFORM_JSON_INSTANTIATE(Corvane::DeckResponse);
PLATFORM_JSON_INSTANTIATE(Corvane::DeckConfirmedResponse);
PLATFORM_JSON_INSTANTIATE(Corvane::CreateDeckResponse);
