#pragma once

#include <any>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>

namespace Corvane {

// A stored value that cannot become the type asked for: a text that is no
// number, a number outside the target's range, a JSON array whose elements
// do not fit the list type, a text for a text-only variable.
class VariableConversionError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Standard value conversion of variable-map and blackboard values, as both
// the typed reads of maps and the blackboard writes use it. Each gives no
// value when the conversion is undefined for the stored kind (nothing stored,
// a list, a record) and throws VariableConversionError when it is defined
// but fails.
//
// Integers: from every integer width, doubles rounded half to even, booleans
// as 1/0, enumerations by value, texts of digits (blanks around and a sign
// allowed). Out of [min, max] fails.
std::optional<int64_t> ConvertToInteger(const std::any& v, int64_t min, int64_t max);
std::optional<double> ConvertToDouble(const std::any& v);
// Numbers: non-zero is true; texts "true"/"false" in any case.
std::optional<bool> ConvertToBool(const std::any& v);
// A text as it is; numbers in their shortest form; booleans "True"/"False";
// enumerations by member name.
std::optional<std::string> ConvertToText(const std::any& v);
// The integer of an integer, boolean or enumeration value (the conversion to
// an enumeration by value); none for anything else.
std::optional<int64_t> IntegerOf(const std::any& v);

}  // namespace Corvane
