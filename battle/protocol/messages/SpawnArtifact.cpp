/*
 * Instantiates the JSON code for SpawnArtifact that its header declares extern.
 */
#include "battle/protocol/messages/SpawnArtifact.h"

#include "platform/json/Json.h"

PLATFORM_JSON_INSTANTIATE(Corvane::SpawnArtifact);
