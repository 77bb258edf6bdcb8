/*
 * Finds the aura entry for an event by comparing names with enumerator names.
 */
#include "battle/scene/character/CharacterAuraVFXHandler.h"

#include <boost/describe/enum_to_string.hpp>

#include "engine/ComponentOps.h"

namespace Corvane {

// The result points into `_auraVFXOptions`; changing that vector can invalidate it.
const AuraVFXToggle* CharacterAuraVFXHandler::Find(std::string_view eventName) const {
  for (const AuraVFXToggle& t : _auraVFXOptions)
    if (eventName == boost::describe::enum_to_string(t.auraVFX, "")) return &t;
  return nullptr;
}

}  // namespace Corvane

ENGINE_COMPONENT_OPS(Corvane::CharacterAuraVFXHandler);
