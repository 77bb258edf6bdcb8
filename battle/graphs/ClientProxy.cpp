#include "battle/graphs/ClientProxy.h"

#include "engine/TypeRegistration.h"

ENGINE_TYPE(Corvane::ClientProxy, engine::Behaviour);
