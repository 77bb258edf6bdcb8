/*
 * Registers the deck slot preferences with the engine's type system.
 */
#include "decks/DeckSelectPreferences.h"

#include "engine/TypeRegistration.h"

ENGINE_TYPE(Corvane::DeckSelectPreferences, Tolvar::PrefScriptableObject);
