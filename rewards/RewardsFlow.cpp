#include "rewards/RewardsFlow.h"

#include "engine/TypeRegistration.h"

ENGINE_TYPE(Corvane::RewardsFlow, engine::Behaviour);
