/*
 * Registers UnboundGraphTool with the engine as a kind of DataAsset.
 */
#include "battle/graphs/UnboundGraphTool.h"

#include "engine/TypeRegistration.h"

ENGINE_TYPE(Corvane::UnboundGraphTool, engine::DataAsset);
