#pragma once

// JSON reading and writing of described types.
//
// A record is described with Boost.Describe and, where it needs more than its
// own member names, given JSON settings with CORVANE_JSON (see JsonSpec.h):
//
//   struct CardRef { std::string Guid; int32_t Cost = 0; };
//   BOOST_DESCRIBE_STRUCT(CardRef, (), (Guid, Cost))
//
//   CardRef c = platform::json::Read<CardRef>(text);   // throws JsonError
//   std::string text = platform::json::Write(c);      // {"Guid":"..","Cost":3}
//
// Reading: missing members keep the values the object had (its defaults);
// unknown members are ignored; a member of the wrong type, an integer out of
// the target's range or an unknown enumeration name is a JsonError naming the
// member path ("cards[2].cost: expected number, got string"). Text from
// outside is refused when longer than Limits::maxBytes or nested deeper than
// Limits::maxDepth.
//
// Supported: described structs and classes (public data members, bases first),
// described enums (numbers by default, names per member; both forms are read),
// bool, every integer type, float, double, std::string, std::vector,
// std::array, std::map / std::unordered_map with std::string, integer or enum
// keys, std::optional and std::shared_ptr (empty <-> null), boost::json
// value / object / array / string kept untyped, and types with a JsonTraits
// specialisation or tag_invoke hook (JsonTraits.h).
//
// Writing: members in declaration order, bases first; floats in the shortest
// form that reads back exactly; NaN and infinities fail unless
// WriteOptions::nonFinite says null. Every text and member name must be valid
// UTF-8 (Utf8.h): one that is not fails with a JsonError naming its member
// path, whichever route wrote it (Write, ToValue then Serialize, untyped
// values), so no document goes out that a reader would refuse.

#include <cstddef>
#include <string>
#include <string_view>

#include <boost/json/monotonic_resource.hpp>
#include <boost/json/storage_ptr.hpp>
#include <boost/json/value.hpp>

#include "platform/json/JsonError.h"
#include "platform/json/JsonOptions.h"
#include "platform/json/JsonSpec.h"
#include "platform/json/JsonTraits.h"

namespace platform::json {

// Parses one JSON text into an untyped value, within the limits.
boost::json::value Parse(std::string_view text, const Limits& limits = {});

// JSON text of an untyped value, formatted as Write formats it.
std::string Serialize(const boost::json::value& v, const WriteOptions& options = {});

namespace detail {
boost::json::value ParseWith(std::string_view text, const Limits& limits, boost::json::storage_ptr storage);
void SerializeTo(std::string& out, const boost::json::value& v, const WriteOptions& options);
}  // namespace detail

// Reads a value into an existing object: members missing from the value keep
// what the object holds.
template <class T>
void ReadInto(const boost::json::value& v, T& out, const ReadOptions& options = {}) {
  detail::ReadValue(v, out, options, FieldFlags{});
}

template <class T>
T FromValue(const boost::json::value& v, const ReadOptions& options = {}) {
  T out{};
  detail::ReadValue(v, out, options, FieldFlags{});
  return out;
}

template <class T>
boost::json::value ToValue(const T& v, const WriteOptions& options = {}) {
  boost::json::value out;
  detail::WriteValue(v, out, options, FieldFlags{});
  return out;
}

template <class T>
T Read(std::string_view text, const ReadOptions& options = {}) {
  unsigned char buffer[4096];
  boost::json::monotonic_resource scratch(buffer, sizeof buffer);
  const boost::json::value v = detail::ParseWith(text, options.limits, &scratch);
  return FromValue<T>(v, options);
}

// Like Read, but reports a fault as false with its message in *error (when
// given); out is left untouched then.
template <class T>
[[nodiscard]] bool TryRead(std::string_view text, T& out, std::string* error = nullptr,
                           const ReadOptions& options = {}) {
  try {
    T value = Read<T>(text, options);
    out = std::move(value);
    return true;
  } catch (const JsonError& e) {
    if (error) *error = e.what();
    return false;
  }
}

template <class T>
std::string Write(const T& v, const WriteOptions& options = {}) {
  unsigned char buffer[4096];
  boost::json::monotonic_resource scratch(buffer, sizeof buffer);
  boost::json::value dom(&scratch);
  detail::WriteValue(v, dom, options, FieldFlags{});
  std::string out;
  detail::SerializeTo(out, dom, options);
  return out;
}

// Sets one data member (public or not, bases included) named by its C++ name
// from a JSON value. False when T has no such described member.
template <class T>
bool ReadField(T& obj, std::string_view fieldName, const boost::json::value& v, const ReadOptions& options = {}) {
  bool found = false;
  boost::mp11::mp_for_each<
      boost::describe::describe_members<T, boost::describe::mod_any_access | boost::describe::mod_inherited>>(
      [&](auto D) {
        using M = std::remove_reference_t<decltype(obj.*D.pointer)>;
        if constexpr (!std::is_const_v<M>) {
          if (found || fieldName != std::string_view(D.name)) return;
          found = true;
          try {
            detail::ReadValue(v, obj.*D.pointer, options, FieldFlags{});
          } catch (JsonError& e) {
            e.PrefixMember(D.name);
            throw;
          }
        }
      });
  return found;
}

// Sets element `index` of a list or array member named by its C++ name. False
// when T has no such described member; a JsonError when the member is not a
// list or the element does not exist.
template <class T>
bool ReadFieldElement(T& obj, std::string_view fieldName, std::size_t index, const boost::json::value& v,
                      const ReadOptions& options = {}) {
  bool found = false;
  boost::mp11::mp_for_each<
      boost::describe::describe_members<T, boost::describe::mod_any_access | boost::describe::mod_inherited>>(
      [&](auto D) {
        using M = std::remove_reference_t<decltype(obj.*D.pointer)>;
        if (found || fieldName != std::string_view(D.name)) return;
        found = true;
        try {
          if constexpr (!std::is_const_v<M> && (detail::IsVector<M>::value || detail::IsStdArray<M>::value)) {
            M& list = obj.*D.pointer;
            if (index >= list.size())
              throw JsonError("element " + std::to_string(index) + " does not exist (the list holds " +
                              std::to_string(list.size()) + ")");
            if constexpr (std::is_same_v<typename M::value_type, bool>) {
              bool element = list[index];
              detail::ReadValue(v, element, options, FieldFlags{});
              list[index] = element;
            } else {
              try {
                detail::ReadValue(v, list[index], options, FieldFlags{});
              } catch (JsonError& e) {
                e.PrefixIndex(index);
                throw;
              }
            }
          } else {
            throw JsonError("member is not a changeable list");
          }
        } catch (JsonError& e) {
          e.PrefixMember(D.name);
          throw;
        }
      });
  return found;
}

}  // namespace platform::json
