#pragma once

// The visibility registry lives with the battle scene; sound posts test its
// flag.
#include "battle/scene/BattleSceneUIEnabler.h"
