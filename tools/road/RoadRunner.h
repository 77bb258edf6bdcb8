#pragma once

#include "client/ClientMain.h"

namespace Corvane {

// The client's --play: the main road (tools/road/MainRoad.h) on the running
// engine, for ClientMain's road hook.
RoadRunner MainRoadRunner();

}  // namespace Corvane
