#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include <boost/json/value.hpp>

#include "platform/json/Json.h"

namespace Corvane {

// A dictionary that assets can store: the live content is the dictionary;
// `_keys` and `_vals` hold it pairwise for storage. The storage layer calls
// OnBeforeSerialize before it writes the object and OnAfterDeserialize after
// it has read the lists (the JSON form is {"_keys": [...], "_vals": [...]}).
template <class TKey, class TVal>
class SerializableDictionary : public std::unordered_map<TKey, TVal> {
 public:
  using Map = std::unordered_map<TKey, TVal>;
  using Map::Map;

  // Replaces the lists with the entries, key and value at the same index.
  void OnBeforeSerialize() {
    _keys.clear();
    _vals.clear();
    _keys.reserve(this->size());
    _vals.reserve(this->size());
    for (const auto& [k, v] : *this) {
      _keys.push_back(k);
      _vals.push_back(v);
    }
  }

  // Rebuilds the dictionary from the lists; a key stored twice keeps its last
  // value. Lists of different lengths are refused with std::invalid_argument
  // and leave the dictionary as it was.
  void OnAfterDeserialize() {
    if (_keys.size() != _vals.size()) {
      throw std::invalid_argument("stored dictionary has " + std::to_string(_keys.size()) + " keys but " +
                                  std::to_string(_vals.size()) + " values");
    }
    this->clear();
    for (std::size_t i = 0; i < _keys.size(); ++i) (*this)[_keys[i]] = _vals[i];
  }

  std::vector<TKey> _keys;
  std::vector<TVal> _vals;
};

namespace SerializeGenerics {

// A list wrapped in a record, for places that cannot store a list of lists.
template <class T>
struct SerializableList {
  SerializableList() = default;
  explicit SerializableList(std::vector<T> list) : List(std::move(list)) {}
  std::vector<T> List;
  friend bool operator==(const SerializableList&, const SerializableList&) = default;
};

struct SerializableListStr : SerializableList<std::string> {
  SerializableListStr() = default;
  // Takes over the given list (moved in, not copied).
  explicit SerializableListStr(std::vector<std::string> list) : SerializableList<std::string>(std::move(list)) {}
};

class SerializableDictionaryStrStr : public SerializableDictionary<std::string, std::string> {};
class SerializableDictionaryStrStrList : public SerializableDictionary<std::string, SerializableListStr> {};

}  // namespace SerializeGenerics

namespace detail {
template <class K, class V>
std::true_type IsSerializableDictionaryTest(const SerializableDictionary<K, V>*);
std::false_type IsSerializableDictionaryTest(...);
template <class T>
std::true_type IsSerializableListTest(const SerializeGenerics::SerializableList<T>*);
std::false_type IsSerializableListTest(...);
}  // namespace detail

template <class T>
inline constexpr bool IsSerializableDictionary =
    decltype(detail::IsSerializableDictionaryTest(static_cast<const T*>(nullptr)))::value;
template <class T>
inline constexpr bool IsSerializableList =
    decltype(detail::IsSerializableListTest(static_cast<const T*>(nullptr)))::value;

}  // namespace Corvane

namespace platform::json {

template <class T>
struct JsonTraits<T, std::enable_if_t<Corvane::IsSerializableDictionary<T>>> {
  static void Read(const boost::json::value& j, T& out, const ReadOptions& o) {
    if (!j.is_object()) throw JsonError("expected object");
    const auto& obj = j.as_object();
    decltype(out._keys) keys;
    decltype(out._vals) vals;
    if (const auto* k = obj.if_contains("_keys")) ReadInto(*k, keys, o);
    if (const auto* v = obj.if_contains("_vals")) ReadInto(*v, vals, o);
    T restored;
    restored._keys = std::move(keys);
    restored._vals = std::move(vals);
    try {
      restored.OnAfterDeserialize();
    } catch (const std::invalid_argument& e) {
      throw JsonError(e.what());
    }
    out = std::move(restored);
  }
  static boost::json::value Write(const T& v, const WriteOptions& o) {
    T copy = v;
    copy.OnBeforeSerialize();
    boost::json::object obj;
    obj["_keys"] = ToValue(copy._keys, o);
    obj["_vals"] = ToValue(copy._vals, o);
    return obj;
  }
};

template <class T>
struct JsonTraits<T, std::enable_if_t<Corvane::IsSerializableList<T>>> {
  static void Read(const boost::json::value& j, T& out, const ReadOptions& o) {
    if (!j.is_object()) throw JsonError("expected object");
    if (const auto* l = j.as_object().if_contains("List")) ReadInto(*l, out.List, o);
  }
  static boost::json::value Write(const T& v, const WriteOptions& o) {
    boost::json::object obj;
    obj["List"] = ToValue(v.List, o);
    return obj;
  }
};

}  // namespace platform::json
