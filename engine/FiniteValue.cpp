/*
 * Tests numbers for NaN and infinity: each AcceptFinite overload reduces its value to one bool and
 * hands it to Accept, which logs a refusal against the owner.
 */
#include "engine/FiniteValue.h"

#include <cmath>
#include <string>

#include "engine/Debug.h"
#include "engine/Object.h"
#include "engine/TypeInfo.h"

namespace engine {

namespace {
bool Accept(const Object& owner, std::string_view field, bool finite) {
  if (finite) return true;
  Debug::LogError("'" + owner.name() + "' (" + owner.type().name + "): " + std::string(field) +
                      " must be a finite number; the value is refused",
                  &owner);
  return false;
}
}  // namespace

bool AcceptFinite(const Object& owner, std::string_view field, float value) {
  return Accept(owner, field, std::isfinite(value));
}
bool AcceptFinite(const Object& owner, std::string_view field, Vector2 value) {
  return Accept(owner, field, std::isfinite(value.x) && std::isfinite(value.y));
}
// One bad component refuses the whole vector: (1, NaN, 3) gives false and a single error line.
bool AcceptFinite(const Object& owner, std::string_view field, Vector3 value) {
  return Accept(owner, field, std::isfinite(value.x) && std::isfinite(value.y) && std::isfinite(value.z));
}

}  // namespace engine
