#pragma once

#include <concepts>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace Corvane {

// One argument of a positional format: a text or a number. Numbers keep their
// kind so that "{0}" writes them the way the system always writes numbers
// (integers in decimal, floating point in the shortest form that reads back).
class FormatArg {
 public:
  enum class Kind { Text, Signed, Unsigned, Single, Double };

  FormatArg(std::string_view text) : kind_(Kind::Text), text_(text) {}
  FormatArg(const std::string& text) : kind_(Kind::Text), text_(text) {}
  FormatArg(const char* text) : kind_(Kind::Text), text_(text ? text : "") {}
  FormatArg(char c) : kind_(Kind::Text), text_(1, c) {}
  FormatArg(bool b) : kind_(Kind::Text), text_(b ? "True" : "False") {}
  template <std::signed_integral T>
    requires(!std::same_as<T, char>)
  FormatArg(T v) : kind_(Kind::Signed), i_(static_cast<int64_t>(v)), width_(sizeof(T)) {}
  template <std::unsigned_integral T>
    requires(!std::same_as<T, bool> && !std::same_as<T, char>)
  FormatArg(T v) : kind_(Kind::Unsigned), u_(static_cast<uint64_t>(v)), width_(sizeof(T)) {}
  FormatArg(float v) : kind_(Kind::Single), d_(v) {}
  FormatArg(double v) : kind_(Kind::Double), d_(v) {}

  Kind kind() const { return kind_; }
  const std::string& text() const { return text_; }
  int64_t asSigned() const { return i_; }
  uint64_t asUnsigned() const { return u_; }
  double asDouble() const { return d_; }
  // Size in bytes of the integer type the value came from (hexadecimal output
  // of negative values is the two's complement at that width).
  int width() const { return width_; }

 private:
  Kind kind_;
  std::string text_;
  int64_t i_ = 0;
  uint64_t u_ = 0;
  double d_ = 0.0;
  int width_ = 8;
};

// Fills a positional format such as "{0} of {1}" or "{0:0}:{1:00}".
//
// - "{n}" is replaced by argument n; "{{" and "}}" write one brace.
// - "{n:spec}" applies a numeric specifier to a number (a text argument that
//   reads whole as a number counts as one; any other text is written as it
//   is): digit patterns of '0', '#', '.' and ',' ("0", "00", "0.0#", "#,##0"),
//   "D"/"Dn" (at least n digits), "X"/"x" with an optional digit count
//   (hexadecimal of an integer), "F"/"Fn" and "N"/"Nn" (fixed decimals, N with
//   thousands separators) and "G" (the plain form). Rounding is half to even.
// - A placeholder whose argument is missing, a malformed placeholder, a stray
//   brace or an unknown specifier stays in the text exactly as written.
//   Surplus arguments are ignored. It never throws and never reads past the
//   text or the arguments: formats and arguments may come from the server.
std::string Format(std::string_view fmt, std::span<const FormatArg> args);
std::string Format(std::string_view fmt, const std::vector<std::string>& args);

// Convenience: Format("{0} of {1}", 3, name) converts each argument.
template <class... A>
  requires(sizeof...(A) > 0 && (std::is_constructible_v<FormatArg, const A&> && ...))
std::string Format(std::string_view fmt, const A&... args) {
  const FormatArg list[] = {FormatArg(args)...};
  return Format(fmt, std::span<const FormatArg>(list, sizeof...(A)));
}

// The text "{0}" would give for one argument.
std::string ToText(const FormatArg& arg);

}  // namespace Corvane
