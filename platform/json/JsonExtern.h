#pragma once

// The reading and writing of a type used in many units, compiled once: the
// header that declares the type names it with PLATFORM_JSON_EXTERN (at global
// scope, after the type's description), and the type's own unit compiles it
// with PLATFORM_JSON_INSTANTIATE (that unit includes "platform/json/Json.h").
// Units that read or write the type, or a record holding it, call that one
// copy. This header is light: a record header that only needs the
// declaration includes it instead of the conversion engine.

#include <boost/json/fwd.hpp>

#include "platform/json/JsonOptions.h"

namespace platform::json {

struct FieldFlags;

namespace detail {

template <class T>
void ReadValue(const boost::json::value& j, T& out, const ReadOptions& o, FieldFlags flags);
template <class T>
void WriteValue(const T& v, boost::json::value& out, const WriteOptions& o, FieldFlags flags);

}  // namespace detail
}  // namespace platform::json

#define PLATFORM_JSON_EXTERN(...)                                                       \
  extern template void ::platform::json::detail::ReadValue<__VA_ARGS__>(                \
      const ::boost::json::value&, __VA_ARGS__&, const ::platform::json::ReadOptions&,  \
      ::platform::json::FieldFlags);                                                    \
  extern template void ::platform::json::detail::WriteValue<__VA_ARGS__>(               \
      const __VA_ARGS__&, ::boost::json::value&, const ::platform::json::WriteOptions&, \
      ::platform::json::FieldFlags)
#define PLATFORM_JSON_INSTANTIATE(...)                                                                       \
  template void ::platform::json::detail::ReadValue<__VA_ARGS__>(const ::boost::json::value&, __VA_ARGS__&,  \
                                                                 const ::platform::json::ReadOptions&,       \
                                                                 ::platform::json::FieldFlags);              \
  template void ::platform::json::detail::WriteValue<__VA_ARGS__>(const __VA_ARGS__&, ::boost::json::value&, \
                                                                  const ::platform::json::WriteOptions&,     \
                                                                  ::platform::json::FieldFlags)
