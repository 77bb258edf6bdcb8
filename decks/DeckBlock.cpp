/*
 * Instantiates the JSON code that the header declares extern.
 */
#include "decks/DeckBlock.h"

#include "platform/json/Json.h"

PLATFORM_JSON_INSTANTIATE(Corvane::Net::Deck);
PLATFORM_JSON_INSTANTIATE(Corvane::Net::DeckBlock);
PLATFORM_JSON_INSTANTIATE(Corvane::Net::DeckCardInventory);
