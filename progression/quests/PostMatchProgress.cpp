/*
 * Instantiates the JSON support for the post-match record and its three parts, which the header
 * declares extern.
 */
#include "progression/quests/PostMatchProgress.h"

#include "platform/json/Json.h"

PLATFORM_JSON_INSTANTIATE(Corvane::TrackProgress::LeagueProgress);
PLATFORM_JSON_INSTANTIATE(Corvane::TrackProgress::ProgressTracker);
PLATFORM_JSON_INSTANTIATE(Corvane::TrackProgress::PlayerLevelProgress);
PLATFORM_JSON_INSTANTIATE(Corvane::PostMatchProgress);
