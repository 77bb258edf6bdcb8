/*
 * Holds the parts of the conversion that do not depend on the converted type: error texts, member
 * lookup, naming, float formatting and the UTF-8 check. The templates in the header call these
 * helpers, and the faults are raised here without a path, which the callers add as the error
 * unwinds. The end of the file instantiates the conversions for common types.
 */
#include "platform/json/JsonTraits.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "engine/Utf8.h"

namespace platform::json::detail {

namespace {

// The three numeric kinds share one word, since how the library stored a number means nothing to
// whoever reads the message.
std::string_view KindName(const boost::json::value& v) {
  switch (v.kind()) {
    case boost::json::kind::null:
      return "null";
    case boost::json::kind::bool_:
      return "boolean";
    case boost::json::kind::int64:
    case boost::json::kind::uint64:
    case boost::json::kind::double_:
      return "number";
    case boost::json::kind::string:
      return "string";
    case boost::json::kind::array:
      return "array";
    case boost::json::kind::object:
      return "object";
  }
  return "value";
}

// Folds ASCII letters alone and ignores the locale; other bytes must match exactly.
char Upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

}  // namespace

void ThrowMismatch(std::string_view expected, const boost::json::value& got) {
  throw JsonError("expected " + std::string(expected) + ", got " + std::string(KindName(got)));
}

void ThrowIntegerRange(std::string_view number, long double lo, long double hi) {
  char range[96];
  std::snprintf(range, sizeof range, "[%.0Lf, %.0Lf]", lo, hi);
  throw JsonError("number " + std::string(number) + " is out of range " + range);
}

void ThrowNonFinite() { throw JsonError("cannot write a non-finite number (NaN or infinity) as JSON"); }

// The closing quote follows the dots, so a shortened text is recognisable as cut.
std::string Quote(std::string_view text) {
  bool cut = false;
  std::string out = "\"";
  out.append(Shorten(text, cut));
  out += cut ? "...\"" : "\"";
  return out;
}

// Lowers the first letter and nothing else: MoveFrom becomes moveFrom, but ID becomes iD.
std::string ApplyNaming(std::string_view name, Naming naming) {
  std::string out(name);
  if (naming == Naming::CamelCase && !out.empty() && out[0] >= 'A' && out[0] <= 'Z') out[0] = static_cast<char>(out[0] - 'A' + 'a');
  return out;
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (Upper(a[i]) != Upper(b[i])) return false;
  return true;
}

// An exact match wins even when another spelling comes earlier. Without one, the scan returns the
// first entry that matches apart from case.
const boost::json::key_value_pair* FindEntry(const boost::json::object& o, std::string_view name, bool ignoreCase) {
  auto it = o.find(name);
  if (it != o.end()) return &*it;
  if (!ignoreCase) return nullptr;
  for (const auto& kv : o)
    if (EqualsIgnoreCase(kv.key(), name)) return &kv;
  return nullptr;
}

const boost::json::value* FindMember(const boost::json::object& o, std::string_view name, bool ignoreCase) {
  const boost::json::key_value_pair* e = FindEntry(o, name, ignoreCase);
  return e ? &e->value() : nullptr;
}

// For 0.1f the shortest text is 0.1, which parses to the double 0.1. If that double did not narrow
// back to f, plain widening is used.
double ShortestDouble(float f) {
  char buf[32];
  auto r = std::to_chars(buf, buf + sizeof buf, f);
  double d = 0;
  auto p = std::from_chars(buf, r.ptr, d);
  if (p.ec != std::errc() || static_cast<float>(d) != f) return static_cast<double>(f);
  return d;
}

// A float is formatted from f, since formatting d could give more digits than a float needs.
void WriteNumberText(double d, bool isFloat, float f, boost::json::value& out) {
  char buf[32];
  auto r = isFloat ? std::to_chars(buf, buf + sizeof buf, f) : std::to_chars(buf, buf + sizeof buf, d);
  out.emplace_string().assign(buf, r.ptr - buf);
}

void CheckUtf8(std::string_view text, const char* what) {
  const std::size_t bad = engine::utf8::FindInvalid(text);
  if (bad == std::string_view::npos) return;
  static constexpr char kHex[] = "0123456789ABCDEF";
  // Unsigned, because a negative char would index outside kHex after the shift.
  const auto c = static_cast<unsigned char>(text[bad]);
  std::string detail = std::string(what) + " is not valid UTF-8 (byte 0x";
  detail += kHex[c >> 4];
  detail += kHex[c & 0xF];
  detail += " at offset " + std::to_string(bad) + ")";
  throw JsonError(std::move(detail));
}

}  // namespace platform::json::detail

// This list mirrors the PLATFORM_JSON_EXTERN list at the end of JsonTraits.h; change both
// together.
PLATFORM_JSON_INSTANTIATE(bool);
PLATFORM_JSON_INSTANTIATE(int32_t);
PLATFORM_JSON_INSTANTIATE(int64_t);
PLATFORM_JSON_INSTANTIATE(float);
PLATFORM_JSON_INSTANTIATE(double);
PLATFORM_JSON_INSTANTIATE(std::string);
PLATFORM_JSON_INSTANTIATE(std::optional<std::string>);
PLATFORM_JSON_INSTANTIATE(std::optional<int32_t>);
PLATFORM_JSON_INSTANTIATE(std::vector<std::string>);
PLATFORM_JSON_INSTANTIATE(std::vector<int32_t>);
PLATFORM_JSON_INSTANTIATE(boost::json::value);
