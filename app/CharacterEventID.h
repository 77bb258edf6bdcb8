#pragma once

#include "engine/DataAsset.h"

namespace Corvane {

// An asset naming one hero character event (a timeline or facial-animation
// event of a hero model), matched by its name.
class CharacterEventID : public engine::DataAsset {};

}  // namespace Corvane
