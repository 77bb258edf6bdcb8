#pragma once

#include <type_traits>

namespace Corvane {

// Marks an enumeration whose members combine by bitwise or. Specialise to
// true beside the enumeration to get |, &, ^, ~ and their assignments.
template <class E>
struct IsFlagsEnum : std::false_type {};

template <class E>
concept FlagsEnum = std::is_enum_v<E> && IsFlagsEnum<E>::value;

template <FlagsEnum E>
constexpr E operator|(E a, E b) {
  using U = std::underlying_type_t<E>;
  return static_cast<E>(static_cast<U>(a) | static_cast<U>(b));
}
template <FlagsEnum E>
constexpr E operator&(E a, E b) {
  using U = std::underlying_type_t<E>;
  return static_cast<E>(static_cast<U>(a) & static_cast<U>(b));
}
template <FlagsEnum E>
constexpr E operator^(E a, E b) {
  using U = std::underlying_type_t<E>;
  return static_cast<E>(static_cast<U>(a) ^ static_cast<U>(b));
}
template <FlagsEnum E>
constexpr E operator~(E a) {
  using U = std::underlying_type_t<E>;
  return static_cast<E>(~static_cast<U>(a));
}
template <FlagsEnum E>
constexpr E& operator|=(E& a, E b) {
  return a = a | b;
}
template <FlagsEnum E>
constexpr E& operator&=(E& a, E b) {
  return a = a & b;
}
template <FlagsEnum E>
constexpr E& operator^=(E& a, E b) {
  return a = a ^ b;
}
// True when any bit of `bits` is set in `value`.
template <FlagsEnum E>
constexpr bool HasAnyFlag(E value, E bits) {
  using U = std::underlying_type_t<E>;
  return (static_cast<U>(value) & static_cast<U>(bits)) != 0;
}

}  // namespace Corvane
