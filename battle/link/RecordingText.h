#pragma once

#include <cstdint>
#include <string>

#include <boost/describe/enum_to_string.hpp>

// How the recording stand-ins write values into their call lines.
namespace Corvane::RecordingText {

inline std::string Id(int32_t livingId) { return std::to_string(livingId); }
inline const char* OnOff(bool on) { return on ? "On" : "Off"; }
// An enumeration's member name, "?" for a value outside its members.
template <class E>
std::string Name(E value) {
  return boost::describe::enum_to_string(value, "?");
}

}  // namespace Corvane::RecordingText
