#pragma once

#include <cstdint>
#include <string>
#include <variant>

#include "engine/Object.h"

namespace engine {

// Whether a by-name message without any receiver is an error.
enum class SendMessageOptions { RequireReceiver, DontRequireReceiver };

// The one optional argument of a by-name message.
using MessageArg = std::variant<std::monostate, float, int32_t, std::string, Ref<Object>>;

}  // namespace engine
