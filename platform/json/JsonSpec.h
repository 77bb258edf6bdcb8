#pragma once

// Per-type JSON settings: the naming policy of a record and the overrides of
// single members. A record that needs nothing special only needs its Boost
// description (BOOST_DESCRIBE_STRUCT / BOOST_DESCRIBE_CLASS); its members are
// then written under their own names, enums as numbers.
//
//   CORVANE_JSON(Type, Policy, (member, Option, Option...), (member, ...), ...)
//
// in the type's own namespace, beside the description (CORVANE_JSON_FRIEND with the same
// arguments inside the class body, for class templates and private members).
//
// Policy (combine with |):
//   AsIs             member names as they stand (the default)
//   CamelCase        first letter lowered: DeckId -> "deckId"
//   CaseInsensitive  on reading, match member names ignoring ASCII case
//
// Member options:
//   Name("x")        explicit JSON name (wins over the policy)
//   EnumAsName       enums written as the member's name ("Hand"); also inside
//                    lists, optionals and map values of that member
//   EnumAsNumber     enums written as numbers (the default)
//   AnyInteger       on reading, accept any integer in range for an enum, not
//                    only the described values
//   EnumIgnoreCase   on reading, match enum names ignoring ASCII case
//   NumberAsText     numbers written as text ("123"); text or number read
//   OmitIfEmpty      an empty optional / null pointer / null value is left out
//                    instead of written as null
//   WriteOnly        written, never read
//   ReadOnly         read, never written
//   Skip             neither read nor written
//   Setter(&T::SetX) for a member named after a const getter: read through
//                    the setter (without it a getter is written only)
//
// A member named after a const member function (a computed value such as a
// read-only property) is written from that getter. Computed members are
// written before the data members. The policy of a type also covers the
// members it inherits; a type without CORVANE_JSON takes the policy of its
// nearest base that has one.
//
// Examples:
//   struct MoveCard : NetMessage { CardLocation MoveFrom{}; CardLocation MoveTo{}; int32_t Subject = 0; };
//   BOOST_DESCRIBE_STRUCT(MoveCard, (NetMessage), (MoveFrom, MoveTo, Subject))
//   CORVANE_JSON(MoveCard, AsIs, (MoveFrom, EnumAsName), (MoveTo, EnumAsName))
//
//   struct ApiError { ApiErrorCode ErrorCode{}; std::optional<std::string> ConfigToReload; };
//   BOOST_DESCRIBE_STRUCT(ApiError, (), (ErrorCode, ConfigToReload))
//   CORVANE_JSON(ApiError, CamelCase, (ErrorCode, EnumAsName))

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <boost/describe/class.hpp>
#include <boost/describe/enum.hpp>
#include <boost/json/value.hpp>
#include <boost/preprocessor/punctuation/remove_parens.hpp>
#include <boost/preprocessor/seq/for_each.hpp>
#include <boost/preprocessor/variadic/to_seq.hpp>

#include "platform/json/JsonExtern.h"
#include "platform/json/JsonOptions.h"

namespace platform::json {

// Behaviour flags of one member; they also reach the elements of the member's
// lists, optionals and map values.
enum FieldFlag : std::uint32_t {
  kEnumAsName = 1u << 0,
  kEnumAsNumber = 1u << 1,
  kNumberAsText = 1u << 2,
  kOmitIfEmpty = 1u << 3,
  kAnyInteger = 1u << 4,
  kEnumIgnoreCase = 1u << 5,
  kWriteOnly = 1u << 6,
  kReadOnly = 1u << 7,
  kSkip = 1u << 8,
};

struct FieldFlags {
  std::uint32_t bits = 0;
  constexpr bool Has(FieldFlag f) const { return (bits & f) != 0; }
};

enum class Naming { AsIs, CamelCase };

namespace spec {

struct TypePolicy {
  Naming naming = Naming::AsIs;
  bool caseInsensitive = false;
  bool namingSet = false;
};
constexpr TypePolicy operator|(TypePolicy a, TypePolicy b) {
  TypePolicy r = a;
  if (b.namingSet) {
    r.naming = b.naming;
    r.namingSet = true;
  }
  r.caseInsensitive = a.caseInsensitive || b.caseInsensitive;
  return r;
}
struct FlagOption {
  std::uint32_t bits;
};
struct NameOption {
  std::string_view name;
};
template <class S>
struct SetterOption {
  S setter;
};

// The words of CORVANE_JSON. They are members of this struct so that the
// macro can use them unqualified without clashing with names of the caller's
// namespace.
struct Words {
  static constexpr TypePolicy AsIs{Naming::AsIs, false, true};
  static constexpr TypePolicy CamelCase{Naming::CamelCase, false, true};
  static constexpr TypePolicy CaseInsensitive{Naming::AsIs, true, false};

  static constexpr FlagOption EnumAsName{kEnumAsName};
  static constexpr FlagOption EnumAsNumber{kEnumAsNumber};
  static constexpr FlagOption NumberAsText{kNumberAsText};
  static constexpr FlagOption OmitIfEmpty{kOmitIfEmpty};
  static constexpr FlagOption AnyInteger{kAnyInteger};
  static constexpr FlagOption EnumIgnoreCase{kEnumIgnoreCase};
  static constexpr FlagOption WriteOnly{kWriteOnly};
  static constexpr FlagOption ReadOnly{kReadOnly};
  static constexpr FlagOption Skip{kSkip};
  static constexpr NameOption Name(std::string_view name) { return NameOption{name}; }
  template <class S>
  static constexpr SetterOption<S> Setter(S setter) {
    return SetterOption<S>{setter};
  }
};

}  // namespace spec

namespace detail {

template <class T>
struct TypeTag {};

// Settings given for one member in CORVANE_JSON.
struct FieldOverride {
  std::string_view cppName;
  std::string_view jsonName;  // empty: named by the policy
  FieldFlags flags;
};

// A member computed by a getter of C (and perhaps set through a setter).
template <class C>
struct Computed {
  std::string_view cppName;
  std::string_view jsonName;
  FieldFlags flags;
  std::function<void(const C&, boost::json::value&, const WriteOptions&)> write;
  std::function<void(const boost::json::value&, C&, const ReadOptions&)> read;  // empty: write only
};

template <class C>
struct TypeSpec {
  spec::TypePolicy policy;
  std::vector<FieldOverride> fields;
  std::vector<Computed<C>> computed;
};

template <class Ptr, class S>
struct Entry {
  std::string_view cppName{};
  Ptr pointer{};
  S setter{};
  std::string_view jsonName{};
  FieldFlags flags{};
};

template <class... Opts>
struct SetterOf {
  using type = std::nullptr_t;
};
template <class S, class... Rest>
struct SetterOf<spec::SetterOption<S>, Rest...> {
  using type = S;
};
template <class First, class... Rest>
struct SetterOf<First, Rest...> : SetterOf<Rest...> {};

template <class E>
void ApplyOption(E& e, spec::FlagOption o) {
  e.flags.bits |= o.bits;
}
template <class E>
void ApplyOption(E& e, spec::NameOption o) {
  e.jsonName = o.name;
}
template <class E, class S>
void ApplyOption(E& e, spec::SetterOption<S> o) {
  e.setter = o.setter;
}

template <class Ptr, class... Opts>
auto MakeEntry(std::string_view cppName, Ptr pointer, Opts... opts) {
  Entry<Ptr, typename SetterOf<Opts...>::type> e;
  e.cppName = cppName;
  e.pointer = pointer;
  (ApplyOption(e, opts), ...);
  return e;
}

// Defined in JsonTraits.h: turns the entries into the type's settings.
template <class C, class... Entries>
TypeSpec<C> MakeSpec(spec::TypePolicy policy, Entries... entries);

}  // namespace detail
}  // namespace platform::json

#define CORVANE_JSON_I_MAKE(Type, field, ...) \
  ::platform::json::detail::MakeEntry(#field, &Type::field __VA_OPT__(, ) __VA_ARGS__)
#define CORVANE_JSON_I_EXPAND(Type, ...) CORVANE_JSON_I_MAKE(Type, __VA_ARGS__)
#define CORVANE_JSON_I_ENTRY(r, Type, entry) , CORVANE_JSON_I_EXPAND(Type, BOOST_PP_REMOVE_PARENS(entry))
#define CORVANE_JSON_I_ARGS(Type, Policy, ...) \
  Policy __VA_OPT__(BOOST_PP_SEQ_FOR_EACH(CORVANE_JSON_I_ENTRY, Type, BOOST_PP_VARIADIC_TO_SEQ(__VA_ARGS__)))

#define CORVANE_JSON_I_BODY(Type, ...)                                                      \
  CorvaneJsonSpec(::platform::json::detail::TypeTag<Type>) {                                \
    struct Local : ::platform::json::spec::Words {                                          \
      static ::platform::json::detail::TypeSpec<Type> Make() {                              \
        return ::platform::json::detail::MakeSpec<Type>(CORVANE_JSON_I_ARGS(Type, __VA_ARGS__)); \
      }                                                                                     \
    };                                                                                      \
    static const ::platform::json::detail::TypeSpec<Type> spec = Local::Make();             \
    return spec;                                                                            \
  }

// See the top of this file.
#define CORVANE_JSON(Type, ...) \
  [[maybe_unused]] inline const ::platform::json::detail::TypeSpec<Type>& CORVANE_JSON_I_BODY(Type, __VA_ARGS__)
#define CORVANE_JSON_FRIEND(Type, ...) \
  [[maybe_unused]] friend const ::platform::json::detail::TypeSpec<Type>& CORVANE_JSON_I_BODY(Type, __VA_ARGS__)

// Boost.Describe takes at most 52 names in one list. For longer enumerations
// and records give the names in parenthesised chunks of up to 52 each; the
// result is an ordinary description (describe_enumerators / describe_members):
//   CORVANE_DESCRIBE_LONG_ENUM(ApiErrorCode, (BAD_INPUT, NOT_ENOUGH_COINS, ...), (TEAM_NOT_FOUND, ...))
//   CORVANE_DESCRIBE_LONG_NESTED_ENUM(IDs, (...), (...))        inside the enclosing class
//   CORVANE_DESCRIBE_LONG_STRUCT(UIPreferences, (Base), (a, b, ...), (c, d, ...))
#define CORVANE_DESCRIBE_I_ENUM_CHUNK(r, E, chunk) \
  BOOST_DESCRIBE_PP_FOR_EACH(BOOST_DESCRIBE_ENUM_ENTRY, E, BOOST_PP_REMOVE_PARENS(chunk))
#define CORVANE_DESCRIBE_I_ENUM_BODY(E, ...)                                                \
  BOOST_DESCRIBE_ENUM_BEGIN(E)                                                              \
  BOOST_PP_SEQ_FOR_EACH(CORVANE_DESCRIBE_I_ENUM_CHUNK, E, BOOST_PP_VARIADIC_TO_SEQ(__VA_ARGS__)) \
  BOOST_DESCRIBE_ENUM_END(E)
#define CORVANE_DESCRIBE_LONG_ENUM(E, ...)                                                          \
  static_assert(std::is_enum<E>::value, "CORVANE_DESCRIBE_LONG_ENUM should only be used with enums"); \
  [[maybe_unused]] CORVANE_DESCRIBE_I_ENUM_BODY(E, __VA_ARGS__)
#define CORVANE_DESCRIBE_LONG_NESTED_ENUM(E, ...)                                                          \
  static_assert(std::is_enum<E>::value, "CORVANE_DESCRIBE_LONG_NESTED_ENUM should only be used with enums"); \
  [[maybe_unused]] friend CORVANE_DESCRIBE_I_ENUM_BODY(E, __VA_ARGS__)

#define CORVANE_DESCRIBE_I_MEMBER_CHUNK(r, C, chunk) \
  BOOST_DESCRIBE_PP_FOR_EACH(BOOST_DESCRIBE_MEMBER_IMPL, C, BOOST_PP_REMOVE_PARENS(chunk))
#define CORVANE_DESCRIBE_LONG_STRUCT(C, Bases, ...)                                                 \
  static_assert(std::is_class<C>::value, "CORVANE_DESCRIBE_LONG_STRUCT should only be used with classes"); \
  [[maybe_unused]] BOOST_DESCRIBE_BASES_(C BOOST_DESCRIBE_PP_UNPACK Bases)                          \
  [[maybe_unused]] inline auto boost_public_member_descriptor_fn(C**) {                             \
    return boost::describe::detail::member_descriptor_fn_impl<boost::describe::mod_public>(          \
        0 BOOST_PP_SEQ_FOR_EACH(CORVANE_DESCRIBE_I_MEMBER_CHUNK, C, BOOST_PP_VARIADIC_TO_SEQ(__VA_ARGS__))); \
  }                                                                                                 \
  [[maybe_unused]] BOOST_DESCRIBE_PROTECTED_MEMBERS_(C)                                             \
  [[maybe_unused]] BOOST_DESCRIBE_PRIVATE_MEMBERS_(C)

// The conversions that CORVANE_JSON instantiates, so that this header alone
// is enough beside a record.
#include "platform/json/JsonTraits.h"
