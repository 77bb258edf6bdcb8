#pragma once

#include <string>
#include <type_traits>

#include <boost/describe/enum_to_string.hpp>

namespace Corvane {

// The member name of a described enumeration value, or its decimal number
// when the value has no name (values from the wire or a script may be any).
template <class E>
std::string NueEnumName(E value) {
  if (const char* name = boost::describe::enum_to_string(value, nullptr)) return name;
  return std::to_string(static_cast<std::underlying_type_t<E>>(value));
}

}  // namespace Corvane
