/*
 * Registers the two field-less iOS types with the engine.
 */
#include "device/IOSRecords.h"

#include "engine/TypeRegistration.h"

ENGINE_TYPE(Corvane::IOSLogger, engine::Behaviour);
ENGINE_TYPE(Corvane::GameCenterAuth, engine::DataAsset);
