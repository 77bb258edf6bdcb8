/*
 * Turns a value held in a std::any into an integer, double, boolean or text. Each public
 * conversion tests the concrete C++ types it handles itself first, and then falls back on the
 * ValueTypes registry, directly or through IntegerOf, for the remaining integer widths and
 * enumerations. Two kinds of failure stay apart throughout: an empty optional means the stored
 * kind has no such conversion, while VariableConversionError means it has one but this value does
 * not fit. No state is kept between calls.
 */
#include "battle/protocol/BBValueConversion.h"

#include <charconv>
#include <cmath>
#include <typeindex>

#include <boost/describe/enum_to_string.hpp>

#include "platform/graph/ValueType.h"
#include "platform/json/Json.h"

namespace Corvane {
namespace {

// The result is a view into the caller's characters, so it must not outlive them; a text of blanks
// alone becomes empty.
std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\n' || s.front() == '\r'))
    s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\n' || s.back() == '\r'))
    s.remove_suffix(1);
  return s;
}

// The dots are added only when Shorten reports that it cut something, so a complete quotation in
// an error message can be told from a shortened one.
std::string Excerpt(std::string_view s) {
  bool cut = false;
  std::string out(platform::json::detail::Shorten(s, cut));
  return cut ? out + "..." : out;
}

int64_t InRange(int64_t v, int64_t min, int64_t max) {
  if (v < min || v > max) throw VariableConversionError(std::to_string(v) + " is outside the range of the type");
  return v;
}

// Folds only ASCII letters and ignores the locale; other bytes must match exactly.
bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
    if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
    if (x != y) return false;
  }
  return true;
}

}  // namespace

std::optional<int64_t> IntegerOf(const std::any& v) {
  if (!v.has_value()) return std::nullopt;
  if (const auto* b = std::any_cast<bool>(&v)) return *b ? 1 : 0;
  const platform::graph::ValueType* t = platform::graph::ValueTypes::Find(std::type_index(v.type()));
  int64_t out = 0;
  if (t && t->toInteger && t->toInteger(v, out)) return out;
  // An unsigned value that gave no integer above is still a number, so it throws instead of
  // reporting that no conversion exists.
  if (const auto* u = std::any_cast<uint64_t>(&v))
    throw VariableConversionError(std::to_string(*u) + " is outside the range of the type");
  return std::nullopt;
}

std::optional<int64_t> ConvertToInteger(const std::any& v, int64_t min, int64_t max) {
  if (!v.has_value()) return std::nullopt;
  if (const auto* d = std::any_cast<double>(&v)) {
    const double r = std::nearbyint(*d);
    // Rounding comes first: with max 255, 255.4 becomes 255 and passes, while 255.5 becomes 256
    // and throws. The negated test also catches NaN, for which every comparison is false.
    if (!(r >= static_cast<double>(min) && r <= static_cast<double>(max)))
      throw VariableConversionError("the number is outside the range of the type");
    return static_cast<int64_t>(r);
  }
  if (const auto* f = std::any_cast<float>(&v)) return ConvertToInteger(std::any(static_cast<double>(*f)), min, max);
  if (const auto* s = std::any_cast<std::string>(&v)) {
    std::string_view t = Trim(*s);
    // from_chars accepts a minus sign but no plus.
    if (!t.empty() && t.front() == '+') t.remove_prefix(1);
    int64_t out = 0;
    auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), out);
    // All characters must be used, so "12x" fails here. A run of digits too long for int64_t is
    // still consumed whole and reaches the next check, which reports it as out of range.
    if (t.empty() || ec == std::errc::invalid_argument || end != t.data() + t.size())
      throw VariableConversionError("the text \"" + Excerpt(*s) + "\" is no number");
    if (ec == std::errc::result_out_of_range) throw VariableConversionError("the text \"" + Excerpt(*s) + "\" is out of range");
    return InRange(out, min, max);
  }
  if (auto i = IntegerOf(v)) return InRange(*i, min, max);
  return std::nullopt;
}

std::optional<double> ConvertToDouble(const std::any& v) {
  if (const auto* d = std::any_cast<double>(&v)) return *d;
  if (const auto* f = std::any_cast<float>(&v)) return *f;
  if (const auto* s = std::any_cast<std::string>(&v)) {
    const std::string_view t = Trim(*s);
    double out = 0;
    auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), out);
    if (t.empty() || ec != std::errc() || end != t.data() + t.size())
      throw VariableConversionError("the text \"" + Excerpt(*s) + "\" is no number");
    return out;
  }
  // Must precede IntegerOf, which can throw for a large unsigned value that a double can still
  // hold approximately.
  if (const auto* u = std::any_cast<uint64_t>(&v)) return static_cast<double>(*u);
  if (auto i = IntegerOf(v)) return static_cast<double>(*i);
  return std::nullopt;
}

std::optional<bool> ConvertToBool(const std::any& v) {
  if (const auto* b = std::any_cast<bool>(&v)) return *b;
  if (const auto* s = std::any_cast<std::string>(&v)) {
    const std::string_view t = Trim(*s);
    if (EqualsIgnoreCase(t, "true")) return true;
    if (EqualsIgnoreCase(t, "false")) return false;
    // Numeric texts are not read as numbers here: "1" throws, although the integer 1 converts to
    // true.
    throw VariableConversionError("the text \"" + Excerpt(*s) + "\" is no boolean");
  }
  if (const auto* d = std::any_cast<double>(&v)) return *d != 0.0;
  if (const auto* f = std::any_cast<float>(&v)) return *f != 0.0f;
  if (const auto* u = std::any_cast<uint64_t>(&v)) return *u != 0;
  if (auto i = IntegerOf(v)) return *i != 0;
  return std::nullopt;
}

std::optional<std::string> ConvertToText(const std::any& v) {
  if (!v.has_value()) return std::nullopt;
  if (const auto* s = std::any_cast<std::string>(&v)) return *s;
  // Tested before the registry lookup so that a boolean does not come out as a number.
  if (const auto* b = std::any_cast<bool>(&v)) return std::string(*b ? "True" : "False");
  if (const auto* u = std::any_cast<uint64_t>(&v)) return std::to_string(*u);
  if (std::any_cast<double>(&v) || std::any_cast<float>(&v)) {
    // The shortest text that reads back to the number: 2.5, 12, 1e+20.
    const double d = std::any_cast<double>(&v) ? std::any_cast<double>(v) : std::any_cast<float>(v);
    char buffer[32];
    // to_chars writes no terminating zero, so the string is built from the range up to end.
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, d);
    return ec == std::errc() ? std::string(buffer, end) : platform::graph::ValueText(v);
  }
  const platform::graph::ValueType* t = platform::graph::ValueTypes::Find(std::type_index(v.type()));
  int64_t n = 0;
  if (t && t->toInteger && t->toInteger(v, n)) {
    // An enumeration reads as its member's name when it has one.
    if (t->enumName)
      if (const char* name = t->enumName(v)) return std::string(name);
    // Plain integers land here, as do enumeration values for which enumName returns null.
    return std::to_string(n);
  }
  return std::nullopt;
}

}  // namespace Corvane
