// The engine's and the JSON layer's core headers, added to the precompiled
// headers of the clang builds (asan, tsan, fuzz), where parsing them took a
// tenth to a seventh of a unit's compile. The g++ builds (dev, release),
// which gained nothing from them, leave them out, and so still catch a unit
// that uses one of these headers without including it.
// No header that defines the component operations (engine/ComponentOps.h,
// engine/TypeRegistration.h) belongs here: every unit would compile them for
// every class it adds.
#pragma once
#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/routine/Routine.h"
#include "engine/routine/Waits.h"
#include "platform/json/Json.h"
