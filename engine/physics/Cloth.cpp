/*
 * Guards the coefficient list so that its length stays fixed once it is non-empty.
 */
#include "engine/physics/Cloth.h"

#include <string>

#include "engine/Debug.h"

namespace engine {

void Cloth::SetCoefficients(std::vector<ClothSkinningCoefficient> c) {
  // An empty current list accepts any length; afterwards even an empty list is refused.
  if (!coefficients_.empty() && c.size() != coefficients_.size()) {
    Debug::LogError("Cloth: " + std::to_string(c.size()) + " coefficients given for " +
                        std::to_string(coefficients_.size()) + " vertices",
                    this);
    return;
  }
  coefficients_ = std::move(c);
}

}  // namespace engine
