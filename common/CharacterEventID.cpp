/*
 * Hashes the same name that Equals compares, and registers the class as a data asset.
 */
#include "common/CharacterEventID.h"

#include <functional>
#include <string>

#include "engine/TypeRegistration.h"

namespace Corvane {

std::size_t CharacterEventID::GetHashCode() const { return std::hash<std::string>{}(name()); }

}  // namespace Corvane

ENGINE_TYPE(Corvane::CharacterEventID, engine::DataAsset);
