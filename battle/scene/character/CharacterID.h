#pragma once

#include "engine/DataAsset.h"

namespace Corvane {

// An asset naming one hero character by its asset name; the event receiver
// uses that name as a key suffix for opponent-specific timelines.
class CharacterID : public engine::DataAsset {};

}  // namespace Corvane
