/*
 * Instantiates the JSON support of the league types in one place, pairing each with an extern line
 * in League.h.
 */
#include "progression/leagues/League.h"

#include "platform/json/Json.h"

PLATFORM_JSON_INSTANTIATE(Corvane::League);
PLATFORM_JSON_INSTANTIATE(Corvane::CollectionState);
PLATFORM_JSON_INSTANTIATE(Corvane::LeagueChest);
PLATFORM_JSON_INSTANTIATE(Corvane::ChestProgress);
PLATFORM_JSON_INSTANTIATE(Corvane::PlayerChestProgressResponse);
PLATFORM_JSON_INSTANTIATE(Corvane::GetChestLockerRequest);
