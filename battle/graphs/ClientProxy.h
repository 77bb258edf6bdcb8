#pragma once

#include "engine/Behaviour.h"

namespace Corvane {

// The graph proxy of a battle object: the scene object that carries the
// object's graph owners and the agent of every graph task that works on the
// battle object. Its graph runs and assignments come with the trigger runs.
class ClientProxy : public engine::Behaviour {};

}  // namespace Corvane
