/*
 * Fills positional text formats by scanning the format from left to right and copying ordinary
 * text as it goes. Format finds a placeholder's index and specifier; ToText writes a plain
 * argument, while ApplySpec reads it into a Number and hands it to a standard letter or to the
 * digit pattern code. The helpers report a specifier they cannot apply with an empty optional, and
 * Format then writes the placeholder back unchanged. Rounding comes before padding, grouping and
 * the sign, so each later step works on the final digits.
 */
#include "common/Format.h"

#include <charconv>
#include <cmath>
#include <optional>

#include <fmt/format.h>

namespace Corvane {
namespace {

// A number read from an argument, ready for a numeric specifier.
struct Number {
  bool integral = false;
  bool negative = false;
  uint64_t magnitude = 0;  // integral only
  double value = 0.0;      // always set
  int width = 8;
  bool single = false;
};

std::optional<Number> ReadNumber(const FormatArg& a) {
  Number n;
  switch (a.kind()) {
    case FormatArg::Kind::Signed: {
      int64_t v = a.asSigned();
      n.integral = true;
      n.negative = v < 0;
      // Negating in unsigned arithmetic keeps the lowest int64_t value in range: its magnitude is
      // 2^63, which int64_t cannot hold, so -v would overflow.
      n.magnitude = n.negative ? (uint64_t(0) - static_cast<uint64_t>(v)) : static_cast<uint64_t>(v);
      n.value = static_cast<double>(v);
      n.width = a.width();
      return n;
    }
    case FormatArg::Kind::Unsigned:
      n.integral = true;
      n.magnitude = a.asUnsigned();
      n.value = static_cast<double>(n.magnitude);
      n.width = a.width();
      return n;
    case FormatArg::Kind::Single:
    case FormatArg::Kind::Double:
      n.value = a.asDouble();
      n.single = a.kind() == FormatArg::Kind::Single;
      n.negative = std::signbit(n.value);
      return n;
    case FormatArg::Kind::Text:
      break;
  }
  // A text that reads whole as a number counts as that number.
  const std::string& t = a.text();
  if (t.empty()) return std::nullopt;
  const char* first = t.data();
  const char* last = t.data() + t.size();
  int64_t iv = 0;
  // from_chars takes no leading space or plus sign and may stop early, so the check on ptr is what
  // rejects "12abc". Signed is tried first, then unsigned for values above the int64_t maximum,
  // then floating point.
  auto ri = std::from_chars(first, last, iv);
  if (ri.ec == std::errc() && ri.ptr == last) {
    // The recursive call gets an int64_t, so a number read from text has width 8: "-1" with X
    // gives sixteen F digits.
    return ReadNumber(FormatArg(iv));
  }
  uint64_t uv = 0;
  auto ru = std::from_chars(first, last, uv);
  if (ru.ec == std::errc() && ru.ptr == last) {
    return ReadNumber(FormatArg(uv));
  }
  double dv = 0;
  // The fixed format stops at an exponent, so "1e5" stays a text, and isfinite turns away "inf"
  // and "nan", which from_chars accepts.
  auto rd = std::from_chars(first, last, dv, std::chars_format::fixed);
  if (rd.ec == std::errc() && rd.ptr == last && std::isfinite(dv)) {
    return ReadNumber(FormatArg(dv));
  }
  return std::nullopt;
}

std::string PlainDouble(double v, bool single) {
  if (std::isnan(v)) return "NaN";
  if (std::isinf(v)) return v > 0 ? "Infinity" : "-Infinity";
  // The cast back to float matters: 0.1f held as a double would print as 0.10000000149011612
  // instead of 0.1.
  return single ? fmt::format("{}", static_cast<float>(v)) : fmt::format("{}", v);
}

// Fixed-point text of |v| rounded to `decimals` places (half to even on the
// exact binary value).
std::string FixedMagnitude(const Number& n, int decimals) {
  // Integers never pass through the double here, since above 2^53 it would lose low digits.
  if (n.integral) {
    std::string s = std::to_string(n.magnitude);
    if (decimals > 0) s += "." + std::string(static_cast<size_t>(decimals), '0');
    return s;
  }
  return fmt::format("{:.{}f}", std::fabs(n.value), decimals);
}

bool AllZeroDigits(std::string_view s) {
  for (char c : s) {
    if (c >= '1' && c <= '9') return false;
  }
  return true;
}

std::string Group(std::string_view digits) {
  std::string out;
  size_t n = digits.size();
  for (size_t i = 0; i < n; ++i) {
    // A comma goes in where the number of digits left is a multiple of three: for "1234567" that
    // is at i = 1 and i = 4, giving 1,234,567.
    if (i > 0 && (n - i) % 3 == 0) out += ',';
    out += digits[i];
  }
  return out;
}

std::string WithSign(const Number& n, std::string body) {
  // Judges the rounded text, not the value: -0.4 with no decimals has the body "0" and gets no
  // minus sign.
  if (n.negative && !AllZeroDigits(body)) return "-" + body;
  return body;
}

// Parses an optional precision of at most two digits after a standard letter.
std::optional<int> Precision(std::string_view rest, int fallback) {
  if (rest.empty()) return fallback;
  if (rest.size() > 2) return std::nullopt;
  int p = 0;
  for (char c : rest) {
    if (c < '0' || c > '9') return std::nullopt;
    p = p * 10 + (c - '0');
  }
  return p;
}

// Digit patterns: '0' a digit that is always written, '#' one written only
// when significant, '.' the decimal point, ',' thousands grouping.
std::optional<std::string> Pattern(const Number& n, std::string_view spec) {
  size_t dot = spec.find('.');
  std::string_view intPart = spec.substr(0, dot);
  std::string_view fracPart = dot == std::string_view::npos ? std::string_view{} : spec.substr(dot + 1);
  int minInt = 0;
  bool grouping = false;
  bool sawDigit = false;
  for (char c : intPart) {
    if (c == '0') {
      ++minInt;
      sawDigit = true;
    } else if (c == '#') {
      sawDigit = true;
    } else if (c == ',') {
      grouping = true;
    } else {
      return std::nullopt;
    }
  }
  int minFrac = 0;
  int maxFrac = 0;
  bool seenHash = false;
  for (char c : fracPart) {
    if (c == '0') {
      // A '0' after '#' would demand a digit behind an optional one, so "0.#0" is refused.
      if (seenHash) return std::nullopt;
      ++minFrac;
      ++maxFrac;
    } else if (c == '#') {
      seenHash = true;
      ++maxFrac;
    } else {
      return std::nullopt;
    }
  }
  if (!sawDigit && maxFrac == 0) return std::nullopt;
  if (minInt > 40 || maxFrac > 40) return std::nullopt;

  // Rounds to the most decimals allowed, then trims zeros down to minFrac: 1.5 under "0.0##"
  // becomes "1.500" and then "1.5".
  std::string fixed = FixedMagnitude(n, maxFrac);
  size_t p = fixed.find('.');
  std::string whole = fixed.substr(0, p);
  std::string frac = p == std::string::npos ? std::string() : fixed.substr(p + 1);
  while (static_cast<int>(frac.size()) > minFrac && !frac.empty() && frac.back() == '0') frac.pop_back();
  // Leading zeros beyond the pattern's minimum go away ("#" of 0 is empty).
  size_t firstNonZero = whole.find_first_not_of('0');
  whole = firstNonZero == std::string::npos ? std::string() : whole.substr(firstNonZero);
  if (static_cast<int>(whole.size()) < minInt) {
    whole.insert(0, static_cast<size_t>(minInt) - whole.size(), '0');
  }
  // Grouping follows padding, so padded zeros are grouped too: 7 under "0,000" gives 0,007.
  if (grouping) whole = Group(whole);
  std::string body = whole;
  if (!frac.empty()) body += "." + frac;
  return WithSign(n, body);
}

std::optional<std::string> ApplySpec(const FormatArg& arg, std::string_view spec) {
  std::optional<Number> num = ReadNumber(arg);
  if (!num) {
    // A numeric specifier does not change a text.
    if (arg.kind() == FormatArg::Kind::Text) return arg.text();
    return std::nullopt;
  }
  const Number& n = *num;
  // spec must not be empty here; Format sends an empty specifier to ToText instead.
  char letter = spec.front();
  std::string_view rest = spec.substr(1);
  switch (letter) {
    case 'D':
    case 'd': {
      if (!n.integral) return std::nullopt;
      auto p = Precision(rest, 0);
      if (!p) return std::nullopt;
      std::string digits = std::to_string(n.magnitude);
      if (static_cast<int>(digits.size()) < *p) digits.insert(0, static_cast<size_t>(*p) - digits.size(), '0');
      return n.negative ? "-" + digits : digits;
    }
    case 'X':
    case 'x': {
      if (!n.integral) return std::nullopt;
      auto p = Precision(rest, 0);
      if (!p) return std::nullopt;
      uint64_t bits = n.magnitude;
      if (n.negative) {
        // Restores the 64-bit two's complement, then cuts it to the source type's width: an int of
        // -1 has magnitude 1 and width 4, so the mask leaves FFFFFFFF. At width 8 the shift would
        // be by 64 bits, which is undefined, hence the test.
        bits = uint64_t(0) - n.magnitude;
        if (n.width < 8) bits &= (uint64_t(1) << (8 * n.width)) - 1;
      }
      std::string digits = letter == 'x' ? fmt::format("{:x}", bits) : fmt::format("{:X}", bits);
      if (static_cast<int>(digits.size()) < *p) digits.insert(0, static_cast<size_t>(*p) - digits.size(), '0');
      return digits;
    }
    case 'F':
    case 'f':
    case 'N':
    case 'n': {
      auto p = Precision(rest, 2);
      if (!p) return std::nullopt;
      // Infinity and NaN have no digits to round or group, so they leave as words before
      // FixedMagnitude.
      if (!n.integral && !std::isfinite(n.value)) return PlainDouble(n.value, n.single);
      std::string fixed = FixedMagnitude(n, *p);
      if (letter == 'N' || letter == 'n') {
        size_t dot = fixed.find('.');
        fixed = Group(std::string_view(fixed).substr(0, dot)) +
                (dot == std::string::npos ? std::string() : fixed.substr(dot));
      }
      return WithSign(n, fixed);
    }
    case 'G':
    case 'g':
      if (!rest.empty()) return std::nullopt;
      // Uses the argument, not the Number, so a text "007" keeps its zeros.
      return ToText(arg);
    default:
      break;
  }
  if (!n.integral && !std::isfinite(n.value)) return PlainDouble(n.value, n.single);
  return Pattern(n, spec);
}

}  // namespace

std::string ToText(const FormatArg& arg) {
  switch (arg.kind()) {
    case FormatArg::Kind::Text:
      return arg.text();
    case FormatArg::Kind::Signed:
      return std::to_string(arg.asSigned());
    case FormatArg::Kind::Unsigned:
      return std::to_string(arg.asUnsigned());
    case FormatArg::Kind::Single:
      return PlainDouble(arg.asDouble(), true);
    case FormatArg::Kind::Double:
      return PlainDouble(arg.asDouble(), false);
  }
  return std::string();
}

std::string Format(std::string_view fmt, std::span<const FormatArg> args) {
  std::string out;
  out.reserve(fmt.size() + 16);
  size_t i = 0;
  const size_t n = fmt.size();
  while (i < n) {
    char c = fmt[i];
    if (c == '}') {
      // "}}" is one brace; a lone "}" stays as written.
      out += '}';
      i += (i + 1 < n && fmt[i + 1] == '}') ? 2 : 1;
      continue;
    }
    if (c != '{') {
      out += c;
      ++i;
      continue;
    }
    if (i + 1 < n && fmt[i + 1] == '{') {
      out += '{';
      i += 2;
      continue;
    }
    // A placeholder: '{', digits, optional ':' and specifier, '}'.
    size_t j = i + 1;
    uint64_t index = 0;
    size_t digits = 0;
    while (j < n && fmt[j] >= '0' && fmt[j] <= '9') {
      // Only the first ten digits are added up, so index cannot overflow; the count goes on, and
      // longer indexes are rejected below.
      if (digits < 10) index = index * 10 + static_cast<uint64_t>(fmt[j] - '0');
      ++digits;
      ++j;
    }
    std::string_view spec;
    bool hasSpec = false;
    if (digits > 0 && j < n && fmt[j] == ':') {
      size_t s = j + 1;
      // Stopping at '{' as well lets an inner placeholder be filled: "{0:{1}}" with "x" as
      // argument 1 gives "{0:x}".
      size_t e = s;
      while (e < n && fmt[e] != '}' && fmt[e] != '{') ++e;
      spec = fmt.substr(s, e - s);
      hasSpec = true;
      j = e;
    }
    if (digits == 0 || j >= n || fmt[j] != '}') {
      // Not a placeholder: the brace is written as it stands.
      out += '{';
      // Moves past the brace alone, so the characters after it are scanned again and may hold a
      // placeholder.
      ++i;
      continue;
    }
    std::string_view whole = fmt.substr(i, j + 1 - i);
    i = j + 1;
    if (digits > 10 || index >= args.size()) {
      out += whole;
      continue;
    }
    const FormatArg& arg = args[static_cast<size_t>(index)];
    if (!hasSpec || spec.empty()) {
      out += ToText(arg);
      continue;
    }
    std::optional<std::string> filled = ApplySpec(arg, spec);
    if (filled) {
      out += *filled;
    } else {
      out += whole;
    }
  }
  return out;
}

std::string Format(std::string_view fmt, const std::vector<std::string>& args) {
  std::vector<FormatArg> list;
  list.reserve(args.size());
  for (const std::string& a : args) list.emplace_back(a);
  return Format(fmt, std::span<const FormatArg>(list));
}

}  // namespace Corvane
