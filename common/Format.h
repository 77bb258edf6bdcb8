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

  FormatArg(std::string_view text) : _kind(Kind::Text), _text(text) {}
  FormatArg(const std::string& text) : _kind(Kind::Text), _text(text) {}
  FormatArg(const char* text) : _kind(Kind::Text), _text(text ? text : "") {}
  FormatArg(char c) : _kind(Kind::Text), _text(1, c) {}
  FormatArg(bool b) : _kind(Kind::Text), _text(b ? "True" : "False") {}
  template <std::signed_integral T>
  requires(!std::same_as<T, char>) FormatArg(T v)
      : _kind(Kind::Signed), _i(static_cast<int64_t>(v)), _width(sizeof(T)) {}
  template <std::unsigned_integral T>
  requires(!std::same_as<T, bool> && !std::same_as<T, char>) FormatArg(T v)
      : _kind(Kind::Unsigned), _u(static_cast<uint64_t>(v)), _width(sizeof(T)) {}
  FormatArg(float v) : _kind(Kind::Single), _d(v) {}
  FormatArg(double v) : _kind(Kind::Double), _d(v) {}

  Kind kind() const { return _kind; }
  const std::string& text() const { return _text; }
  int64_t asSigned() const { return _i; }
  uint64_t asUnsigned() const { return _u; }
  double asDouble() const { return _d; }
  // Size in bytes of the integer type the value came from (hexadecimal output
  // of negative values is the two's complement at that width).
  int width() const { return _width; }

 private:
  Kind _kind;
  std::string _text;
  int64_t _i = 0;
  uint64_t _u = 0;
  double _d = 0.0;
  int _width = 8;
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

// The checks a literal format passes at compile time. Each function names a
// fault; calling one from the constant evaluation below is what stops the
// build, at the call that passed the literal.
namespace FormatCheck {
inline void PlaceholderWithoutItsArgument() {}
inline void LoneClosingBraceWriteItTwice() {}
inline void OpeningBraceStartsNoPlaceholderWriteItTwice() {}

consteval void Check(std::string_view fmt, size_t argumentCount) {
  size_t i = 0;
  const size_t n = fmt.size();
  while (i < n) {
    const char c = fmt[i];
    if (c == '}') {
      if (i + 1 < n && fmt[i + 1] == '}') {
        i += 2;
        continue;
      }
      LoneClosingBraceWriteItTwice();
    }
    if (c != '{') {
      ++i;
      continue;
    }
    if (i + 1 < n && fmt[i + 1] == '{') {
      i += 2;
      continue;
    }
    size_t j = i + 1;
    size_t index = 0;
    size_t digits = 0;
    while (j < n && fmt[j] >= '0' && fmt[j] <= '9') {
      index = index * 10 + static_cast<size_t>(fmt[j] - '0');
      ++digits;
      ++j;
    }
    if (digits > 0 && j < n && fmt[j] == ':')
      while (j < n && fmt[j] != '}' && fmt[j] != '{') ++j;
    if (digits == 0 || digits > 9 || j >= n || fmt[j] != '}') OpeningBraceStartsNoPlaceholderWriteItTwice();
    if (index >= argumentCount) PlaceholderWithoutItsArgument();
    i = j + 1;
  }
}
}  // namespace FormatCheck

// The format of a call with arguments A...: a literal is checked at compile
// time (every brace escaped or opening a placeholder, every placeholder's
// index below the number of arguments; specifiers are the runtime's to read);
// any other text (a localized string, a text from the server) is taken as it
// is, for the never-throwing formatter to fill.
template <class... A>
class FormatString {
 public:
  template <size_t N>
  consteval FormatString(const char (&literal)[N]) : _text(literal, N - 1) {
    FormatCheck::Check(_text, sizeof...(A));
  }
  template <class S>
  requires(!std::is_array_v<S> && std::is_convertible_v<const S&, std::string_view>)
      FormatString(const S& text)
      : _text(text) {}

  std::string_view get() const { return _text; }

 private:
  std::string_view _text;
};

// Convenience: Format("{0} of {1}", 3, name) converts each argument.
template <class... A>
requires(sizeof...(A) > 0 && (std::is_constructible_v<FormatArg, const A&> && ...)) std::string
    Format(FormatString<std::type_identity_t<A>...> fmt, const A&... args) {
  const FormatArg list[] = {FormatArg(args)...};
  return Format(fmt.get(), std::span<const FormatArg>(list, sizeof...(A)));
}

// The text "{0}" would give for one argument.
std::string ToText(const FormatArg& arg);

}  // namespace Corvane
