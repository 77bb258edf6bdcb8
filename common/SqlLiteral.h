#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace Corvane {

// The one way content-export code puts a text into SQL: the text between
// single quotes, each ' doubled, backslashes kept as they are (standard
// conforming strings). A NUL cannot be stored in a SQL text and is refused with
// an error naming the field.
std::string SqlLiteral(std::string_view text, std::string_view field);

}  // namespace Corvane
