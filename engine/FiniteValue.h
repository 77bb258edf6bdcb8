#pragma once

#include <string_view>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

class Object;

// Checks for the numbers that templates, content and callers hand to the
// engine's layout, animation and physics: a NaN or an infinity there would
// spread to every rectangle, time or distance computed from it. A value that
// is not finite is refused with one error line naming the object and the
// field; the caller keeps what it had.
[[nodiscard]] bool AcceptFinite(const Object& owner, std::string_view field, float value);
[[nodiscard]] bool AcceptFinite(const Object& owner, std::string_view field, Vector2 value);
[[nodiscard]] bool AcceptFinite(const Object& owner, std::string_view field, Vector3 value);

// For a field set by name (templates): a refused value is put back to
// `fallback`.
template <class T>
void KeepFinite(const Object& owner, std::string_view field, T& value, T fallback) {
  if (!AcceptFinite(owner, field, value)) value = fallback;
}

}  // namespace engine
