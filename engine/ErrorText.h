#pragma once

#include <exception>
#include <string>

namespace engine {

// An exception's message as it may be shown to a player or written to a log:
// Boost's system errors end their message with the error's category, value
// and the library's source location ("... [boost.json:3 at
// /usr/include/boost/json/...:120 in function '...']"); that part is left out.
// Other exceptions give what() unchanged.
std::string ErrorText(const std::exception& e);

}  // namespace engine
