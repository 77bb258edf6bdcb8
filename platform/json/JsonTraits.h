/*
 * Converts between JSON values and C++ values by choosing a conversion for each type at compile
 * time. ReadValue and WriteValue are the centre: custom hooks come first, then built-in kinds,
 * then described records, and containers call back into them for their elements. Records go
 * through a TypePlan, built once per type from the described members and the CORVANE_JSON settings
 * and then shared. Faults start without a path; each enclosing level catches the JsonError, puts
 * its member, index or key in front and rethrows. Reading a record updates it in place, so a
 * failed read can leave it partly changed.
 */
#pragma once

// The conversion engine between Boost.JSON values and C++ values. Include
// "platform/json/Json.h" rather than this file.

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <new>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include <boost/describe/bases.hpp>
#include <boost/describe/enumerators.hpp>
#include <boost/describe/members.hpp>
#include <boost/describe/modifiers.hpp>
#include <boost/json/array.hpp>
#include <boost/json/object.hpp>
#include <boost/json/string.hpp>
#include <boost/json/value.hpp>
#include <boost/mp11/algorithm.hpp>

#include "platform/json/JsonError.h"
#include "platform/json/JsonExtern.h"
#include "platform/json/JsonOptions.h"
#include "platform/json/JsonSpec.h"

namespace platform::json {

// Custom conversion of one type. Specialise with either or both of
//   static void Read(const boost::json::value& j, T& out, const ReadOptions& o);
//   static boost::json::value Write(const T& v, const WriteOptions& o);
// Read reports faults by throwing JsonError; the caller adds the member path.
// An error of the JSON library itself raised inside a hook (as_object() of a
// number, value_to of the wrong kind) becomes a JsonError the same way, its
// message without the library's source location.
// A specialisation wins over every built-in conversion (use it for
// discriminated families such as std::shared_ptr<Base>).
template <class T, class Enable = void>
struct JsonTraits {};

// The same hook found by argument-dependent lookup, beside the type:
//   void tag_invoke(platform::json::ReadTag<T>, const boost::json::value&, T&, const platform::json::ReadOptions&);
//   boost::json::value tag_invoke(platform::json::WriteTag<T>, const T&, const platform::json::WriteOptions&);
template <class T>
struct ReadTag {};
// Empty tags: they carry the type into the overload choice and make lookup search the namespace of
// T.
template <class T>
struct WriteTag {};

namespace detail {

// Depends on T, so a static_assert on it fires when the branch is instantiated and not when the
// template is merely parsed.
template <class T>
inline constexpr bool kAlwaysFalse = false;

// These tests match the exact standard templates. A class derived from one of them is not
// recognised as a container.
template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};
template <class T>
struct IsSharedPtr : std::false_type {};
template <class T>
struct IsSharedPtr<std::shared_ptr<T>> : std::true_type {};
template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};
template <class T>
struct IsStdArray : std::false_type {};
template <class T, std::size_t N>
struct IsStdArray<std::array<T, N>> : std::true_type {};
template <class T>
struct IsMap : std::false_type {};
template <class K, class V, class C, class A>
struct IsMap<std::map<K, V, C, A>> : std::true_type {};
template <class T>
struct IsUnorderedMap : std::false_type {};
template <class K, class V, class H, class E, class A>
struct IsUnorderedMap<std::unordered_map<K, V, H, E, A>> : std::true_type {};

// Tests whether the call compiles. A hook with the wrong parameters fails the test silently, and
// the type then falls through to the later conversions.
template <class T>
concept HasTraitsRead = requires(const boost::json::value& j, T& out, const ReadOptions& o) {
  JsonTraits<T>::Read(j, out, o);
};
template <class T>
concept HasTraitsWrite = requires(const T& v, const WriteOptions& o) {
  { JsonTraits<T>::Write(v, o) } -> std::convertible_to<boost::json::value>;
};
// Reading and writing hooks are detected separately, so a type may customise one direction and use
// the built-in conversion for the other.
template <class T>
concept HasTagRead = requires(const boost::json::value& j, T& out, const ReadOptions& o) {
  tag_invoke(ReadTag<T>{}, j, out, o);
};
template <class T>
concept HasTagWrite = requires(const T& v, const WriteOptions& o) {
  { tag_invoke(WriteTag<T>{}, v, o) } -> std::convertible_to<boost::json::value>;
};
// A class must be described to be treated as a record; enumerations are described by another
// mechanism and handled apart.
template <class T>
concept Described = std::is_class_v<T> && boost::describe::has_describe_members<T>::value;
template <class C>
concept HasSpec = requires { CorvaneJsonSpec(TypeTag<C>{}); };

// ---- non-template helpers (JsonTraits.cpp) ----

[[noreturn]] void ThrowMismatch(std::string_view expected, const boost::json::value& got);
[[noreturn]] void ThrowIntegerRange(std::string_view number, long double lo, long double hi);
[[noreturn]] void ThrowNonFinite();
std::string Quote(std::string_view outsideText);  // quoted, shortened for messages
std::string ApplyNaming(std::string_view name, Naming naming);
bool EqualsIgnoreCase(std::string_view a, std::string_view b);
const boost::json::value* FindMember(const boost::json::object& o, std::string_view name, bool ignoreCase);
const boost::json::key_value_pair* FindEntry(const boost::json::object& o, std::string_view name, bool ignoreCase);
double ShortestDouble(float f);  // the double nearest the float's shortest decimal form
void WriteNumberText(double d, bool isFloat, float f, boost::json::value& out);
// Throws JsonError unless text is valid UTF-8; what names it ("text" or
// "member name").
void CheckUtf8(std::string_view text, const char* what);

// ---- integers ----

template <class I, class V>
I CheckedInteger(V v) {
  // Compares the mathematical values across signedness. A plain comparison would convert -1 to a
  // huge unsigned number, and the cast would then hide the error.
  if (!std::in_range<I>(v)) {
    char buf[32];
    // 32 characters are enough for a 64-bit integer with its sign, so the conversion cannot run
    // out of room.
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    ThrowIntegerRange(std::string_view(buf, r.ptr - buf), static_cast<long double>(std::numeric_limits<I>::min()),
                      static_cast<long double>(std::numeric_limits<I>::max()));
  }
  return static_cast<I>(v);
}

// Reads through the widest type of the right sign and then narrows, so the error can quote the
// number: 99999999999 for an int32_t key parses in 64 bits and fails in CheckedInteger.
template <class I>
I IntegerFromText(std::string_view s, std::string_view what) {
  auto parse = [&](auto v) -> I {
    auto r = std::from_chars(s.data(), s.data() + s.size(), v);
    // Checked before the syntax test, so digits that exceed even 64 bits are reported as out of
    // range and not as malformed.
    if (r.ec == std::errc::result_out_of_range)
      ThrowIntegerRange(s, std::numeric_limits<I>::min(), std::numeric_limits<I>::max());
    // The whole text must be used up: "12x" stops at the x and is refused. Empty text, a leading
    // plus and leading spaces fail as well.
    if (r.ec != std::errc() || r.ptr != s.data() + s.size())
      throw JsonError("expected " + std::string(what) + ", got " + Quote(s));
    return CheckedInteger<I>(v);
  };
  // The emptiness check must come first, as front() on empty text is undefined. Unsigned parsing
  // serves the rest because values up to 18446744073709551615 do not fit the signed type.
  if (!s.empty() && s.front() == '-') return parse(std::int64_t{0});
  return parse(std::uint64_t{0});
}

// Accepts whichever numeric kind the library chose for the number, so the same value reads the
// same whether it was stored as signed, unsigned or real.
template <class I>
I ReadInteger(const boost::json::value& j, FieldFlags flags) {
  if (const std::int64_t* p = j.if_int64()) return CheckedInteger<I>(*p);
  if (const std::uint64_t* p = j.if_uint64()) return CheckedInteger<I>(*p);
  if (const double* p = j.if_double()) {
    const double d = *p;
    // A whole number written as 2.0 passes; 1.5 does not.
    if (!std::isfinite(d) || d != std::trunc(d)) throw JsonError("expected integer, got number with a fraction");
    // The upper bound is exclusive because 2^63 itself does not fit int64_t, and casting a double
    // outside the target range is undefined.
    if (d >= -9223372036854775808.0 && d < 9223372036854775808.0) return CheckedInteger<I>(static_cast<std::int64_t>(d));
    // Takes over from 2^63 up to just below 2^64, so a large whole number stored as a double can
    // still fill a uint64_t.
    if (d >= 0 && d < 18446744073709551616.0) return CheckedInteger<I>(static_cast<std::uint64_t>(d));
    // A number such as 18446744073709551616 is stored as a double and ends here. Its digits are no
    // longer exact, so the message does not quote them.
    ThrowIntegerRange("(beyond 64 bits)", std::numeric_limits<I>::min(), std::numeric_limits<I>::max());
  }
  // The flag adds text as an accepted form; plain numbers were already handled above and stay
  // valid.
  if (flags.Has(kNumberAsText)) {
    if (const boost::json::string* s = j.if_string()) return IntegerFromText<I>(std::string_view(*s), "integer text");
  }
  ThrowMismatch("number", j);
}

// Accepts integers as well as reals. The value passes through a double, so a 64-bit integer beyond
// 2^53 may be rounded.
template <class F>
F ReadFloat(const boost::json::value& j, FieldFlags flags) {
  double d = 0;
  if (const double* p = j.if_double()) {
    d = *p;
  } else if (const std::int64_t* p = j.if_int64()) {
    d = static_cast<double>(*p);
  } else if (const std::uint64_t* p = j.if_uint64()) {
    d = static_cast<double>(*p);
  } else if (const boost::json::string* s = flags.Has(kNumberAsText) ? j.if_string() : nullptr) {
    auto r = std::from_chars(s->data(), s->data() + s->size(), d);
    // Trailing characters are refused. Text such as "inf" or "nan" does parse here and is stopped
    // by the range checks below.
    if (r.ec != std::errc() || r.ptr != s->data() + s->size() || s->empty())
      throw JsonError("expected number text, got " + Quote(std::string_view(*s)));
  } else {
    ThrowMismatch("number", j);
  }
  if constexpr (std::is_same_v<F, float>) {
    // Numbers up to half a step above the largest float still round to it.
    constexpr double kLargest = static_cast<double>(std::numeric_limits<float>::max());
    // The largest floats are 2^104 apart, so half a step is 2^103.
    constexpr double kRoundsToLargest = kLargest + 0x1p103;
    // Written as a negated less-than so that NaN, for which comparisons are false, is refused
    // along with infinity.
    if (!(std::fabs(d) < kRoundsToLargest)) throw JsonError("number is out of range for a 32-bit float");
    // Needed for round trips: the largest float is written in its shortest form, 3.4028235e38,
    // which as a double lies slightly above that float. It is returned directly because a cast
    // from outside the float range is undefined.
    if (std::fabs(d) > kLargest) return d > 0 ? std::numeric_limits<float>::max() : -std::numeric_limits<float>::max();
  } else {
    if (!std::isfinite(d)) throw JsonError("number is out of range for a 64-bit float");
  }
  return static_cast<F>(d);
}

// ---- enums ----

template <class E>
struct EnumTable {
  // Both orders exist so that either direction can use a binary search. The names are views of the
  // descriptors' own strings and are not copied.
  std::vector<std::pair<std::string_view, E>> byName;   // sorted by name
  std::vector<std::pair<E, std::string_view>> byValue;  // sorted by value; first declared name of a value
};

template <class E>
const EnumTable<E>& EnumTableOf() {
  static_assert(boost::describe::has_describe_enumerators<E>::value,
                "enumeration needs BOOST_DESCRIBE_ENUM (or CORVANE_DESCRIBE_LONG_ENUM) to be read or written as JSON");
  // Built on the first call for E and shared afterwards; the language makes this initialisation
  // safe when threads arrive together.
  static const EnumTable<E> table = [] {
    EnumTable<E> t;
    boost::mp11::mp_for_each<boost::describe::describe_enumerators<E>>([&](auto D) {
      t.byName.emplace_back(std::string_view(D.name), D.value);
      t.byValue.emplace_back(D.value, std::string_view(D.name));
    });
    std::sort(t.byName.begin(), t.byName.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    // Stable, unlike the sort above, because several names may share a value and the one declared
    // first has to stay in front.
    std::stable_sort(t.byValue.begin(), t.byValue.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    return t;
  }();
  return table;
}

// Returns nothing for a value without an enumerator; callers use that both to find the name and to
// test validity.
template <class E>
std::optional<std::string_view> EnumName(E v) {
  const auto& t = EnumTableOf<E>();
  // Finds the first entry not less than v, so among aliases it lands on the first declared name.
  auto it = std::lower_bound(t.byValue.begin(), t.byValue.end(), v, [](const auto& a, E b) { return a.first < b; });
  if (it == t.byValue.end() || it->first != v) return std::nullopt;
  return it->second;
}

// An exact name wins over one that differs in case. The scan that ignores case goes through the
// names in sorted order, not in order of declaration.
template <class E>
std::optional<E> EnumFromName(std::string_view name, bool ignoreCase) {
  const auto& t = EnumTableOf<E>();
  auto it = std::lower_bound(t.byName.begin(), t.byName.end(), name, [](const auto& a, std::string_view b) { return a.first < b; });
  if (it != t.byName.end() && it->first == name) return it->second;
  if (ignoreCase) {
    for (const auto& [n, v] : t.byName)
      if (EqualsIgnoreCase(n, name)) return v;
  }
  return std::nullopt;
}

// Works from the underlying number, so it can describe a value that has no name, which is when
// messages need it.
template <class E>
std::string EnumNumberText(E v) {
  char buf[32];
  auto r = std::to_chars(buf, buf + sizeof buf, static_cast<std::underlying_type_t<E>>(v));
  return std::string(buf, r.ptr - buf);
}

template <class E>
E ReadEnum(const boost::json::value& j, const ReadOptions& o, FieldFlags flags) {
  if (const boost::json::string* s = j.if_string()) {
    // Either the member's own setting or the caller's option is enough to ignore case.
    const bool ignoreCase = flags.Has(kEnumIgnoreCase) || o.caseInsensitiveEnums;
    if (auto e = EnumFromName<E>(std::string_view(*s), ignoreCase)) return *e;
    throw JsonError(Quote(std::string_view(*s)) + " is not a member of the enumeration");
  }
  if (j.is_number()) {
    // Reads with the underlying type's range, so a number too large for it is a range error before
    // membership is considered. No flags are passed on, since the value is already known to be a
    // number.
    const E e = static_cast<E>(ReadInteger<std::underlying_type_t<E>>(j, FieldFlags{}));
    // kAnyInteger lets numbers without an enumerator through; otherwise 4 for an enumeration of 0,
    // 5 and 9 is an error.
    if (!flags.Has(kAnyInteger) && !EnumName(e)) throw JsonError("number " + EnumNumberText(e) + " is not a value of the enumeration");
    return e;
  }
  ThrowMismatch("enumeration name or number", j);
}

// ---- map keys ----

template <class K>
K ReadKey(std::string_view key) {
  // JSON member names are text, so other key types are parsed from it. bool is excluded explicitly
  // because it counts as an integral type.
  if constexpr (std::is_same_v<K, std::string>) {
    return std::string(key);
  } else if constexpr (std::is_integral_v<K> && !std::is_same_v<K, bool>) {
    return IntegerFromText<K>(key, "integer key");
  } else if constexpr (std::is_enum_v<K>) {
    // A name is tried first, with exact case, and then the number as text: for CardLocation both
    // "Board" and "2" give Board.
    if (auto e = EnumFromName<K>(key, false)) return *e;
    const K e = static_cast<K>(IntegerFromText<std::underlying_type_t<K>>(key, "enumeration key"));
    if (!EnumName(e)) throw JsonError("key " + Quote(key) + " is not a member of the enumeration");
    return e;
  } else {
    static_assert(kAlwaysFalse<K>, "map keys must be std::string, an integer or a described enumeration");
  }
}

// The inverse of ReadKey, except that an enumeration key is written by name alone; a value without
// a name cannot be a key and throws.
template <class K>
std::string WriteKey(const K& key) {
  if constexpr (std::is_same_v<K, std::string>) {
    return key;
  } else if constexpr (std::is_integral_v<K> && !std::is_same_v<K, bool>) {
    char buf[32];
    auto r = std::to_chars(buf, buf + sizeof buf, key);
    return std::string(buf, r.ptr - buf);
  } else if constexpr (std::is_enum_v<K>) {
    if (auto n = EnumName(key)) return std::string(*n);
    throw JsonError("key " + EnumNumberText(key) + " is not a member of the enumeration");
  } else {
    static_assert(kAlwaysFalse<K>, "map keys must be std::string, an integer or a described enumeration");
  }
}

// ---- type plans ----

struct FieldPlan {
  // The final name after naming policy and explicit names, so reading and writing need no further
  // lookup.
  std::string jsonName;
  FieldFlags flags;
  // The two directions are switched separately: kWriteOnly clears read, kReadOnly clears write and
  // kSkip clears both.
  bool read = true;
  bool write = true;
};

template <class T>
struct ComputedPlan {
  std::string jsonName;
  FieldFlags flags;
  // An empty function means the member does not take part in that direction; the object loops test
  // for this before calling.
  std::function<void(const T&, boost::json::value&, const WriteOptions&)> write;
  std::function<void(const boost::json::value&, T&, const ReadOptions&)> read;
};

template <class T>
struct TypePlan {
  std::vector<FieldPlan> fields;  // one per public data member, bases first
  std::vector<ComputedPlan<T>> computed;
  bool caseInsensitive = false;
};

// BuildPlan fills fields in this order and the object loops index it by position in this same
// list, so all three must use this alias.
template <class T>
using Members = boost::describe::describe_members<T, boost::describe::mod_public | boost::describe::mod_inherited>;

// The type's own settings win over those of its bases. Failing that, bases are searched in
// declaration order, each one fully before the next, and the first policy found applies as a
// whole.
template <class T>
std::optional<spec::TypePolicy> NearestPolicy() {
  if constexpr (HasSpec<T>) {
    return CorvaneJsonSpec(TypeTag<T>{}).policy;
  } else {
    std::optional<spec::TypePolicy> found;
    boost::mp11::mp_for_each<boost::describe::describe_bases<T, boost::describe::mod_public>>([&](auto B) {
      if (!found) found = NearestPolicy<typename decltype(B)::type>();
    });
    return found;
  }
}

// C walks through the hierarchy while T stays the type the plan is for. Bases are visited first,
// so a derived class's settings come later in the list and can override theirs.
template <class T, class C>
void CollectSpecs(std::vector<const FieldOverride*>& overrides, std::vector<ComputedPlan<T>>& computed, Naming naming) {
  boost::mp11::mp_for_each<boost::describe::describe_bases<C, boost::describe::mod_public>>([&](auto B) {
    CollectSpecs<T, typename decltype(B)::type>(overrides, computed, naming);
  });
  if constexpr (HasSpec<C>) {
    // The pointers and captures taken below outlive this call, so CorvaneJsonSpec has to return a
    // reference to settings that last as long as the plan.
    const TypeSpec<C>& s = CorvaneJsonSpec(TypeTag<C>{});
    for (const FieldOverride& f : s.fields) overrides.push_back(&f);
    for (const Computed<C>& c : s.computed) {
      ComputedPlan<T> p;
      // The naming policy is the one chosen for T, so a computed member inherited from a base
      // follows the derived type's naming.
      p.jsonName = c.jsonName.empty() ? ApplyNaming(c.cppName, naming) : std::string(c.jsonName);
      p.flags = c.flags;
      if (!c.flags.Has(kSkip) && !c.flags.Has(kReadOnly)) {
        p.write = [&c](const T& v, boost::json::value& out, const WriteOptions& o) { c.write(static_cast<const C&>(v), out, o); };
      }
      // c.read is empty for a getter without a setter; such a member is written and, on reading,
      // ignored.
      if (c.read && !c.flags.Has(kSkip) && !c.flags.Has(kWriteOnly)) {
        p.read = [&c](const boost::json::value& j, T& v, const ReadOptions& o) { c.read(j, static_cast<C&>(v), o); };
      }
      computed.push_back(std::move(p));
    }
  }
}

// Combines the described members with the collected settings and checks them. Mistakes in the
// settings raise std::logic_error, not JsonError, since they lie in the program and not in a
// document.
template <class T>
TypePlan<T> BuildPlan() {
  TypePlan<T> plan;
  const spec::TypePolicy policy = NearestPolicy<T>().value_or(spec::TypePolicy{});
  plan.caseInsensitive = policy.caseInsensitive;
  std::vector<const FieldOverride*> overrides;
  CollectSpecs<T, T>(overrides, plan.computed, policy.naming);
  // Records which settings matched a member, so that a leftover one can be reported below.
  std::vector<bool> used(overrides.size(), false);
  boost::mp11::mp_for_each<Members<T>>([&](auto D) {
    FieldPlan f;
    const std::string_view cppName = D.name;
    std::string_view explicitName;
    // Runs through the whole list without stopping at a match: flags from base and derived
    // settings add up, while the last explicit name replaces earlier ones.
    for (std::size_t i = 0; i < overrides.size(); ++i) {
      if (overrides[i]->cppName != cppName) continue;
      used[i] = true;
      f.flags.bits |= overrides[i]->flags.bits;
      if (!overrides[i]->jsonName.empty()) explicitName = overrides[i]->jsonName;
    }
    f.jsonName = explicitName.empty() ? ApplyNaming(cppName, policy.naming) : std::string(explicitName);
    using M = std::remove_reference_t<decltype(std::declval<T&>().*D.pointer)>;
    // A const member can be written but not assigned, so it is left out of reading without needing
    // a setting.
    f.read = !std::is_const_v<M> && !f.flags.Has(kSkip) && !f.flags.Has(kWriteOnly);
    f.write = !f.flags.Has(kSkip) && !f.flags.Has(kReadOnly);
    plan.fields.push_back(std::move(f));
  });
  for (std::size_t i = 0; i < overrides.size(); ++i) {
    // Catches a misspelt or non-public member, whose settings would otherwise be dropped silently.
    if (!used[i])
      throw std::logic_error("JSON settings name member \"" + std::string(overrides[i]->cppName) +
                             "\", which is not a described public data member");
  }
  std::vector<std::string_view> names;
  for (const auto& f : plan.fields)
    if (f.read || f.write) names.push_back(f.jsonName);
  for (const auto& c : plan.computed) names.push_back(c.jsonName);
  std::sort(names.begin(), names.end());
  // After sorting, equal names are neighbours, so one pass finds a clash.
  auto dup = std::adjacent_find(names.begin(), names.end());
  if (dup != names.end()) throw std::logic_error("two members share the JSON name \"" + std::string(*dup) + "\"");
  return plan;
}

// The plan is built on the first use of T. If BuildPlan throws, the static stays uninitialised,
// and the next call builds again and meets the same error.
template <class T>
const TypePlan<T>& PlanOf() {
  // Never destroyed: a reader on a worker thread (a web call's attempt) may
  // still use the plan while the process runs its exit-time destructors.
  static const TypePlan<T>& plan = *new TypePlan<T>(BuildPlan<T>());
  return plan;
}

// ---- reading ----

template <class T>
void ReadValue(const boost::json::value& j, T& out, const ReadOptions& o, FieldFlags flags);

// Goes by the record's members, not by the document's: a member that is absent keeps its current
// value, and an unknown one in the document is never looked at. Computed members are read before
// data members.
template <class T>
void ReadObject(const boost::json::value& j, T& out, const ReadOptions& o) {
  const boost::json::object* obj = j.if_object();
  if (!obj) ThrowMismatch("object", j);
  const TypePlan<T>& plan = PlanOf<T>();
  const bool ignoreCase = plan.caseInsensitive || o.caseInsensitiveMembers;
  for (const ComputedPlan<T>& c : plan.computed) {
    if (!c.read) continue;
    const boost::json::value* v = FindMember(*obj, c.jsonName, ignoreCase);
    if (!v) continue;
    try {
      c.read(*v, out, o);
    } catch (JsonError& e) {
      // Each level adds its own name in front while the error unwinds, so Cost inside Spotlight
      // becomes Spotlight.Cost.
      e.PrefixMember(c.jsonName);
      throw;
    }
  }
  using Ms = Members<T>;
  // A guess at where the next member's entry lies; the entries are contiguous, so a pointer can
  // step through them.
  const boost::json::key_value_pair* next = obj->begin();
  boost::mp11::mp_for_each<boost::mp11::mp_iota_c<boost::mp11::mp_size<Ms>::value>>([&](auto I) {
    using D = boost::mp11::mp_at_c<Ms, decltype(I)::value>;
    const FieldPlan& f = plan.fields[decltype(I)::value];
    using M = std::remove_reference_t<decltype(out.*D::pointer)>;
    // Decided at compile time, because a read into a const member would not compile even when
    // never executed.
    if constexpr (!std::is_const_v<M>) {
      // Returns from the lambda, which moves on to the next member and does not leave ReadObject.
      if (!f.read) return;
      // Members usually arrive in the order they are written: try the one
      // after the last match first, then search.
      const boost::json::key_value_pair* entry = nullptr;
      // With Guid, Cost and Power in written order, each comparison succeeds and no search is
      // made. After a member out of place, the guess resumes behind wherever that one was found.
      if (next != obj->end() && std::string_view(next->key()) == f.jsonName) {
        entry = next;
      } else {
        entry = FindEntry(*obj, f.jsonName, ignoreCase);
        if (!entry) return;
      }
      next = entry + 1;
      const boost::json::value* v = &entry->value();
      try {
        ReadValue(*v, out.*D::pointer, o, f.flags);
      } catch (JsonError& e) {
        e.PrefixMember(f.jsonName);
        throw;
      }
    }
  });
}

// A std::array must match in length and is filled in place, so a fault can leave it partly
// changed. Other lists are built aside and replace the old content after the last element
// succeeds.
template <class C>
void ReadList(const boost::json::value& j, C& out, const ReadOptions& o, FieldFlags flags) {
  const boost::json::array* arr = j.if_array();
  if (!arr) ThrowMismatch("array", j);
  using U = typename C::value_type;
  if constexpr (IsStdArray<C>::value) {
    if (arr->size() != out.size())
      throw JsonError("expected array of " + std::to_string(out.size()) + " elements, got " + std::to_string(arr->size()));
    for (std::size_t i = 0; i < arr->size(); ++i) {
      try {
        ReadValue((*arr)[i], out[i], o, flags);
      } catch (JsonError& e) {
        e.PrefixIndex(i);
        throw;
      }
    }
  } else {
    C result;
    result.reserve(arr->size());
    for (std::size_t i = 0; i < arr->size(); ++i) {
      // Read into a separate variable because std::vector<bool> offers no bool& to its elements.
      U element{};
      try {
        // The member's flags apply to the elements, which is how EnumAsName on a map of lists
        // reaches each enumeration inside.
        ReadValue((*arr)[i], element, o, flags);
      } catch (JsonError& e) {
        e.PrefixIndex(i);
        throw;
      }
      result.push_back(std::move(element));
    }
    out = std::move(result);
  }
}

// Builds a new map and swaps it in at the end, so the old entries are replaced, not merged, and
// survive a failed read.
template <class M>
void ReadMap(const boost::json::value& j, M& out, const ReadOptions& o, FieldFlags flags) {
  const boost::json::object* obj = j.if_object();
  if (!obj) ThrowMismatch("object", j);
  using K = typename M::key_type;
  using V = typename M::mapped_type;
  M result;
  if constexpr (IsUnorderedMap<M>::value) result.reserve(obj->size());
  for (const auto& kv : *obj) {
    const std::string_view k = kv.key();
    try {
      // Inside the try block, so a key that cannot be converted is named in the path as well.
      K key = ReadKey<K>(k);
      V element{};
      ReadValue(kv.value(), element, o, flags);
      // Different texts can give the same key, as "7" and "07" do for an integer; the later entry
      // wins.
      result.insert_or_assign(std::move(key), std::move(element));
    } catch (JsonError& e) {
      e.PrefixKey(k);
      throw;
    }
  }
  out = std::move(result);
}

// An untyped member becomes a copy of `from` kept in `storage`. Assignment
// would keep the member's own storage; the copy is made first, so a failing
// copy leaves the member as it was.
template <class U>
void ReplaceUntyped(U& out, const U& from, const boost::json::storage_ptr& storage) {
  U copy(from, storage);
  // The object is rebuilt where it stands, because move construction takes over the copy's storage
  // while assignment would not.
  std::destroy_at(&out);
  std::construct_at(&out, std::move(copy));
}

// Allocates in a JSON storage and keeps it alive, for the control block of
// a shared holder that lives beside what it holds.
template <class T>
struct StorageAllocator {
  using value_type = T;
  explicit StorageAllocator(boost::json::storage_ptr s) : storage(std::move(s)) {}
  // Allows conversion between element types, which std::allocate_shared needs to obtain memory for
  // its combined block.
  template <class U>
  StorageAllocator(const StorageAllocator<U>& other) : storage(other.storage) {}
  T* allocate(std::size_t n) { return static_cast<T*>(storage->allocate(n * sizeof(T), alignof(T))); }
  void deallocate(T* p, std::size_t n) { storage->deallocate(p, n * sizeof(T), alignof(T)); }
  template <class U>
  bool operator==(const StorageAllocator<U>& other) const {
    // Equal when both use the same resource, meaning memory from one can be given back through the
    // other.
    return storage.get() == other.storage.get();
  }
  // A counted storage stays alive as long as this allocator does, and the allocator's copy lives
  // in the control block.
  boost::json::storage_ptr storage;
};

// The order of the branches matters. Hooks come first so that they can override built-in kinds,
// bool stands before the integers because it is itself integral, and described records come last.
template <class T>
void ReadValue(const boost::json::value& j, T& out, const ReadOptions& o, FieldFlags flags) {
  if constexpr (HasTraitsRead<T>) {
    try {
      JsonTraits<T>::Read(j, out, o);
    } catch (...) {
      // Called from inside the handler, where the current exception is still active; it turns
      // errors of the JSON library into JsonError so that the callers above can add the path.
      RethrowFromHook();
    }
  } else if constexpr (HasTagRead<T>) {
    try {
      tag_invoke(ReadTag<T>{}, j, out, o);
    } catch (...) {
      RethrowFromHook();
    }
  } else if constexpr (std::is_same_v<T, boost::json::value>) {
    // The copy goes to the reader's chosen storage, so it does not depend on the memory the
    // document was parsed into.
    ReplaceUntyped(out, j, o.KeptStorage());
  } else if constexpr (std::is_same_v<T, boost::json::object>) {
    const boost::json::object* p = j.if_object();
    if (!p) ThrowMismatch("object", j);
    ReplaceUntyped(out, *p, o.KeptStorage());
  } else if constexpr (std::is_same_v<T, boost::json::array>) {
    const boost::json::array* p = j.if_array();
    if (!p) ThrowMismatch("array", j);
    ReplaceUntyped(out, *p, o.KeptStorage());
  } else if constexpr (std::is_same_v<T, boost::json::string>) {
    const boost::json::string* p = j.if_string();
    if (!p) ThrowMismatch("string", j);
    ReplaceUntyped(out, *p, o.KeptStorage());
  } else if constexpr (std::is_same_v<T, bool>) {
    const bool* p = j.if_bool();
    if (!p) ThrowMismatch("boolean", j);
    out = *p;
  } else if constexpr (std::is_integral_v<T>) {
    out = ReadInteger<T>(j, flags);
  } else if constexpr (std::is_floating_point_v<T>) {
    out = ReadFloat<T>(j, flags);
  } else if constexpr (std::is_same_v<T, std::string>) {
    const boost::json::string* p = j.if_string();
    if (!p) ThrowMismatch("string", j);
    // The length is passed explicitly, so a zero byte inside the text does not cut it short.
    out.assign(p->data(), p->size());
  } else if constexpr (std::is_enum_v<T>) {
    out = ReadEnum<T>(j, o, flags);
  } else if constexpr (IsOptional<T>::value) {
    if (j.is_null()) {
      out.reset();
    } else {
      // A value already present is kept and read into, so a record in an optional retains the
      // members the document leaves out.
      if (!out) out.emplace();
      ReadValue(j, *out, o, flags);
    }
  } else if constexpr (IsSharedPtr<T>::value) {
    if (j.is_null()) {
      out.reset();
    } else {
      // A fresh object: the old one may be shared with other holders.
      auto p = std::make_shared<typename T::element_type>();
      ReadValue(j, *p, o, flags);
      // Replaced after the read succeeds, so a fault inside leaves the old pointer in place.
      out = std::move(p);
    }
  } else if constexpr (IsVector<T>::value || IsStdArray<T>::value) {
    ReadList(j, out, o, flags);
  } else if constexpr (IsMap<T>::value || IsUnorderedMap<T>::value) {
    ReadMap(j, out, o, flags);
  } else if constexpr (Described<T>) {
    // The flags stop here: the members of a nested record follow the settings of their own type.
    ReadObject(j, out, o);
  } else {
    static_assert(kAlwaysFalse<T>, "type cannot be read from JSON: describe it or specialise platform::json::JsonTraits");
  }
}

// ---- writing ----

template <class T>
void WriteValue(const T& v, boost::json::value& out, const WriteOptions& o, FieldFlags flags);

// Computed members are placed ahead of the data members, whatever their position in the settings.
template <class T>
void WriteObject(const T& v, boost::json::value& out, const WriteOptions& o) {
  const TypePlan<T>& plan = PlanOf<T>();
  boost::json::object& obj = out.emplace_object();
  obj.reserve(plan.fields.size() + plan.computed.size());
  for (const ComputedPlan<T>& c : plan.computed) {
    if (!c.write) continue;
    // Made in the object's storage so that the move below hands over its content; between
    // different storages the library would have to copy.
    boost::json::value element(obj.storage());
    try {
      c.write(v, element, o);
    } catch (JsonError& e) {
      e.PrefixMember(c.jsonName);
      throw;
    }
    // Tests for null, so an empty optional or pointer is omitted while an empty string or list is
    // still written.
    if (element.is_null() && c.flags.Has(kOmitIfEmpty)) continue;
    // emplace would keep an existing entry of the same name; BuildPlan has already ruled out such
    // clashes.
    obj.emplace(c.jsonName, std::move(element));
  }
  using Ms = Members<T>;
  boost::mp11::mp_for_each<boost::mp11::mp_iota_c<boost::mp11::mp_size<Ms>::value>>([&](auto I) {
    using D = boost::mp11::mp_at_c<Ms, decltype(I)::value>;
    const FieldPlan& f = plan.fields[decltype(I)::value];
    if (!f.write) return;
    boost::json::value element(obj.storage());
    try {
      WriteValue(v.*D::pointer, element, o, f.flags);
    } catch (JsonError& e) {
      e.PrefixMember(f.jsonName);
      throw;
    }
    if (element.is_null() && f.flags.Has(kOmitIfEmpty)) return;
    obj.emplace(f.jsonName, std::move(element));
  });
}

template <class F>
void WriteFloat(F v, boost::json::value& out, const WriteOptions& o, FieldFlags flags) {
  // JSON has no form for NaN or infinity, so the choice is between null and an error.
  if (!std::isfinite(v)) {
    if (o.nonFinite == NonFinite::WriteNull) {
      out.emplace_null();
      return;
    }
    ThrowNonFinite();
  }
  const bool isFloat = std::is_same_v<F, float>;
  // A float goes through its shortest decimal form so that 0.1f is written as 0.1 and not with the
  // extra digits of plain widening.
  const double d = isFloat ? ShortestDouble(static_cast<float>(v)) : static_cast<double>(v);
  if (flags.Has(kNumberAsText)) {
    WriteNumberText(d, isFloat, static_cast<float>(v), out);
  } else {
    out.emplace_double() = d;
  }
}

// Mirrors ReadValue's order of branches, so a type takes the same kind of route in both
// directions. The result is built directly in out and inherits its storage.
template <class T>
void WriteValue(const T& v, boost::json::value& out, const WriteOptions& o, FieldFlags flags) {
  if constexpr (HasTraitsWrite<T>) {
    try {
      // Assignment keeps the storage of out, whatever storage the hook used for its result.
      out = JsonTraits<T>::Write(v, o);
    } catch (...) {
      RethrowFromHook();
    }
  } else if constexpr (HasTagWrite<T>) {
    try {
      out = tag_invoke(WriteTag<T>{}, v, o);
    } catch (...) {
      RethrowFromHook();
    }
  } else if constexpr (std::is_same_v<T, boost::json::value>) {
    out = v;
  } else if constexpr (std::is_same_v<T, boost::json::object>) {
    out.emplace_object() = v;
  } else if constexpr (std::is_same_v<T, boost::json::array>) {
    out.emplace_array() = v;
  } else if constexpr (std::is_same_v<T, boost::json::string>) {
    out.emplace_string() = v;
  } else if constexpr (std::is_same_v<T, bool>) {
    out.emplace_bool() = v;
  } else if constexpr (std::is_integral_v<T>) {
    if (flags.Has(kNumberAsText)) {
      char buf[32];
      auto r = std::to_chars(buf, buf + sizeof buf, v);
      out.emplace_string().assign(buf, r.ptr - buf);
    } else if constexpr (std::is_signed_v<T>) {
      // The signedness of the type decides the kind, so a large uint64_t is not stored as a
      // negative number.
      out.emplace_int64() = v;
    } else {
      out.emplace_uint64() = v;
    }
  } else if constexpr (std::is_floating_point_v<T>) {
    WriteFloat(v, out, o, flags);
  } else if constexpr (std::is_same_v<T, std::string>) {
    // Checked before anything is stored; the error names the first bad byte, and the callers add
    // where the text belongs.
    CheckUtf8(v, "text");
    out.emplace_string().assign(v.data(), v.size());
  } else if constexpr (std::is_enum_v<T>) {
    auto n = flags.Has(kEnumAsName) ? EnumName(v) : std::nullopt;
    if (n) {
      out.emplace_string().assign(n->data(), n->size());
    } else if (flags.Has(kEnumAsName) && !flags.Has(kAnyInteger)) {
      throw JsonError("value " + EnumNumberText(v) + " is not a member of the enumeration");
    } else if constexpr (std::is_signed_v<std::underlying_type_t<T>>) {
      out.emplace_int64() = static_cast<std::underlying_type_t<T>>(v);
    } else {
      out.emplace_uint64() = static_cast<std::underlying_type_t<T>>(v);
    }
  } else if constexpr (IsOptional<T>::value || IsSharedPtr<T>::value) {
    if (!v) {
      out.emplace_null();
    } else {
      // The flags pass through the wrapper, so an optional enumeration can still be written by
      // name.
      WriteValue(*v, out, o, flags);
    }
  } else if constexpr (IsVector<T>::value || IsStdArray<T>::value) {
    boost::json::array& arr = out.emplace_array();
    arr.reserve(v.size());
    for (std::size_t i = 0; i < v.size(); ++i) {
      // For std::vector<bool> this binds to a temporary bool, whose lifetime the reference
      // extends.
      const typename T::value_type& element = v[i];
      // Adds a placeholder in the array's own storage and then writes into it in place, which
      // saves a move.
      arr.emplace_back(nullptr);
      try {
        WriteValue(element, arr.back(), o, flags);
      } catch (JsonError& e) {
        e.PrefixIndex(i);
        throw;
      }
    }
  } else if constexpr (IsMap<T>::value || IsUnorderedMap<T>::value) {
    boost::json::object& obj = out.emplace_object();
    obj.reserve(v.size());
    auto put = [&](const auto& kv) {
      std::string key = WriteKey(kv.first);
      boost::json::value element(obj.storage());
      try {
        // Inside the try block, so an invalid key also appears in the path of its own error.
        CheckUtf8(key, "member name");
        WriteValue(kv.second, element, o, flags);
      } catch (JsonError& e) {
        e.PrefixKey(key);
        throw;
      }
      obj.emplace(key, std::move(element));
    };
    if constexpr (IsMap<T>::value) {
      // A std::map already iterates in its comparison order, so it needs no sorting.
      for (const auto& kv : v) put(kv);
    } else {
      // Sorted by key so that the same map always gives the same text.
      std::vector<const typename T::value_type*> entries;
      entries.reserve(v.size());
      // Points at the entries of v, which stays unchanged meanwhile, so neither keys nor values
      // are copied for the sort.
      for (const auto& kv : v) entries.push_back(&kv);
      // Compares the keys themselves and not their text, so 2 comes before 12.
      std::sort(entries.begin(), entries.end(), [](auto a, auto b) { return a->first < b->first; });
      for (auto e : entries) put(*e);
    }
  } else if constexpr (Described<T>) {
    WriteObject(v, out, o);
  } else {
    static_assert(kAlwaysFalse<T>, "type cannot be written as JSON: describe it or specialise platform::json::JsonTraits");
  }
}

// ---- the settings of CORVANE_JSON ----

template <class C, class Ptr, class S>
void AddEntry(TypeSpec<C>& s, const Entry<Ptr, S>& e) {
  // A pointer to a data member changes how a described member is handled; a pointer to a getter
  // adds a computed one.
  if constexpr (std::is_member_object_pointer_v<Ptr>) {
    static_assert(std::is_same_v<S, std::nullptr_t>, "Setter() belongs to a member named after a getter");
    s.fields.push_back(FieldOverride{e.cppName, e.jsonName, e.flags});
  } else {
    static_assert(std::is_member_function_pointer_v<Ptr>, "a JSON member must name a data member or a const getter");
    static_assert(std::is_invocable_v<Ptr, const C&>, "a computed JSON member needs a const getter without parameters");
    using R = std::remove_cvref_t<std::invoke_result_t<Ptr, const C&>>;
    Computed<C> c;
    c.cppName = e.cppName;
    c.jsonName = e.jsonName;
    c.flags = e.flags;
    const FieldFlags flags = e.flags;
    // Getter, setter and flags are captured by value below, because the entry they come from ends
    // with MakeSpec.
    const Ptr getter = e.pointer;
    c.write = [getter, flags](const C& v, boost::json::value& out, const WriteOptions& o) {
      WriteValue<R>(std::invoke(getter, v), out, o, flags);
    };
    if constexpr (!std::is_same_v<S, std::nullptr_t>) {
      static_assert(std::is_invocable_v<S, C&, R>, "Setter() must take the getter's value type");
      const S setter = e.setter;
      // Left unset when no setter was given, which CollectSpecs takes to mean that the member is
      // not read.
      c.read = [setter, flags](const boost::json::value& j, C& v, const ReadOptions& o) {
        // The value is read completely before the setter runs, so a fault does not reach the
        // setter. R has to be default constructible for this.
        R value{};
        ReadValue(j, value, o, flags);
        std::invoke(setter, v, std::move(value));
      };
    }
    s.computed.push_back(std::move(c));
  }
}

template <class C, class... Entries>
TypeSpec<C> MakeSpec(spec::TypePolicy policy, Entries... entries) {
  // The entries are added in the order written, which is the order in which computed members later
  // appear.
  TypeSpec<C> s;
  s.policy = policy;
  (AddEntry(s, entries), ...);
  return s;
}

}  // namespace detail

// A shared, unchangeable copy of an untyped part (a boost::json value,
// object, array or string), made where the reader keeps untyped parts; a
// part given as an rvalue that already lives there is moved, not copied.
// With an uncounted storage the copy is made there and its holders share the
// reader's keeper: no block or count of its own, nothing destroyed piece by
// piece. Otherwise the copy and its holders' count live in `storage`, which
// they keep alive.
template <class P>
std::shared_ptr<const std::remove_cvref_t<P>> SharedUntyped(P&& from, const ReadOptions& o) {
  using U = std::remove_cvref_t<P>;
  // Both conditions are needed: the keeper must hold the memory for the returned pointer, and the
  // storage must not expect individual frees, since no destructor will run.
  if (o.keeper && o.uncounted.is_deallocate_trivial()) {
    // Never destroyed: it holds nothing outside the storage, and the storage
    // frees nothing piece by piece.
    void* at = o.uncounted->allocate(sizeof(U), alignof(U));
    // Shares the keeper's count while pointing at the copy. The keeper, and with it the memory,
    // therefore lasts as long as any holder of the result.
    return std::shared_ptr<const U>(o.keeper, ::new (at) U(std::forward<P>(from), o.uncounted));
  }
  // Places the count and the copy in one block. The allocator inside it holds the storage, so the
  // memory outlasts the last holder.
  return std::allocate_shared<const U>(detail::StorageAllocator<U>(o.storage), std::forward<P>(from),
                                       o.KeptStorage());
}

}  // namespace platform::json

// The values almost every record holds.
PLATFORM_JSON_EXTERN(bool);
// These types have their matching PLATFORM_JSON_INSTANTIATE lines at the end of JsonTraits.cpp; a
// type added here needs one there.
PLATFORM_JSON_EXTERN(int32_t);
PLATFORM_JSON_EXTERN(int64_t);
PLATFORM_JSON_EXTERN(float);
PLATFORM_JSON_EXTERN(double);
PLATFORM_JSON_EXTERN(std::string);
PLATFORM_JSON_EXTERN(std::optional<std::string>);
PLATFORM_JSON_EXTERN(std::optional<int32_t>);
PLATFORM_JSON_EXTERN(std::vector<std::string>);
PLATFORM_JSON_EXTERN(std::vector<int32_t>);
PLATFORM_JSON_EXTERN(boost::json::value);
