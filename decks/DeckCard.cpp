/*
 * Instantiates the JSON code that the header declares extern.
 */
#include "decks/DeckCard.h"

#include "platform/json/Json.h"

PLATFORM_JSON_INSTANTIATE(Corvane::DeckCard);
