#pragma once

// Reading described types straight from a tape (JsonTape.h), with the
// results of the document reader. What this reader does not do itself it
// leaves to the document reader: a value that needs a conversion hook, or
// a computed member, is made into a document of its own and read through
// the hook; anything unexpected (a value of the wrong kind, a member named
// twice, names matched ignoring case) throws TapeMiss, and the caller reads
// the whole text through a document, which then gives its result or error.
//
// A type can read itself from a tape as well, beside its document hook:
//   template <> struct JsonTraits<T> {
//     static void Read(const boost::json::value&, T&, const ReadOptions&);
//     static void ReadTape(const TapeValue&, T&, const ReadOptions&);
//   };

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include <boost/json/monotonic_resource.hpp>
#include <boost/json/value.hpp>
#include <boost/mp11/algorithm.hpp>

#include "platform/json/JsonTape.h"
#include "platform/json/JsonTraits.h"

namespace platform::json::detail {

template <class T>
concept HasTraitsReadTape = requires(const TapeValue& j, T& out, const ReadOptions& o) {
  JsonTraits<T>::ReadTape(j, out, o);
};

template <class T>
void ReadTapeValue(const TapeValue& j, T& out, const ReadOptions& o, FieldFlags flags);

// Allocates in a reader's uncounted storage and holds its keeper: the block
// of a shared holder made there keeps the storage alive for as long as the
// holder lives. Nothing is given back piece by piece; the storage frees it
// all at once.
template <class T>
struct KeptAllocator {
  using value_type = T;
  KeptAllocator(boost::json::memory_resource* r, std::shared_ptr<const void> k)
      : resource(r), keeper(std::move(k)) {}
  template <class U>
  KeptAllocator(const KeptAllocator<U>& other) : resource(other.resource), keeper(other.keeper) {}
  T* allocate(std::size_t n) { return static_cast<T*>(resource->allocate(n * sizeof(T), alignof(T))); }
  void deallocate(T*, std::size_t) noexcept {}
  template <class U>
  bool operator==(const KeptAllocator<U>& other) const {
    return resource == other.resource;
  }
  boost::json::memory_resource* resource;
  std::shared_ptr<const void> keeper;
};

// A new T for a shared holder: beside the reader's other untyped parts when
// it keeps them in an uncounted storage (one block fewer to allocate and to
// free), else on the heap.
template <class T>
std::shared_ptr<T> MakeShared(const ReadOptions& o) {
  if (o.keeper && o.uncounted.is_deallocate_trivial())
    return std::allocate_shared<T>(KeptAllocator<T>(o.uncounted.get(), o.keeper));
  return std::make_shared<T>();
}

// Calls f(document) with the value made into a document in scratch storage,
// for a reader that takes documents.
template <class F>
void WithDocument(const TapeValue& j, F&& f) {
  unsigned char buffer[1024];
  boost::json::monotonic_resource scratch(buffer, sizeof buffer);
  const boost::json::value document = j.Build(&scratch);
  f(document);
}

// A value read through the document reader.
template <class T>
void ReadTapeThroughDocument(const TapeValue& j, T& out, const ReadOptions& o, FieldFlags flags) {
  WithDocument(j, [&](const boost::json::value& document) { ReadValue(document, out, o, flags); });
}

// A scalar as the document reader sees it (texts in scratch storage).
template <class T>
void ReadTapeScalar(const TapeValue& j, T& out, const ReadOptions& o, FieldFlags flags) {
  switch (j.kind()) {
    case TapeValue::Kind::Bool:
      ReadValue(boost::json::value(j.get_bool()), out, o, flags);
      return;
    case TapeValue::Kind::Int64:
      ReadValue(boost::json::value(j.get_int64()), out, o, flags);
      return;
    case TapeValue::Kind::Uint64:
      ReadValue(boost::json::value(j.get_uint64()), out, o, flags);
      return;
    case TapeValue::Kind::Double:
      ReadValue(boost::json::value(j.get_double()), out, o, flags);
      return;
    case TapeValue::Kind::String:
      ReadTapeThroughDocument(j, out, o, flags);
      return;
    default:
      throw TapeMiss();
  }
}

template <class C>
void ReadTapeList(const TapeValue& j, C& out, const ReadOptions& o, FieldFlags flags) {
  if (!j.is_array()) throw TapeMiss();
  if constexpr (IsStdArray<C>::value) {
    if (j.size() != out.size()) throw TapeMiss();
    std::size_t i = 0;
    j.ForEachElement([&](const TapeValue& element) { ReadTapeValue(element, out[i++], o, flags); });
  } else {
    C result;
    result.reserve(j.size());
    j.ForEachElement([&](const TapeValue& element) {
      typename C::value_type item{};
      ReadTapeValue(element, item, o, flags);
      result.push_back(std::move(item));
    });
    out = std::move(result);
  }
}

template <class M>
void ReadTapeMap(const TapeValue& j, M& out, const ReadOptions& o, FieldFlags flags) {
  if (!j.is_object()) throw TapeMiss();
  M result;
  if constexpr (IsUnorderedMap<M>::value) result.reserve(j.size());
  // Of two members sharing a name a document keeps the last value, as
  // insert_or_assign does.
  j.ForEachMember([&](std::string_view k, const TapeValue& value) {
    typename M::key_type key = ReadKey<typename M::key_type>(k);
    typename M::mapped_type element{};
    ReadTapeValue(value, element, o, flags);
    result.insert_or_assign(std::move(key), std::move(element));
  });
  out = std::move(result);
}

template <class T>
using TapeFieldReader = void (*)(const TapeValue&, T&, const ReadOptions&, FieldFlags);

// One reader per described member, by position; null for a member that is
// never read.
template <class T>
constexpr auto TapeFieldReaders() {
  using Ms = Members<T>;
  std::array<TapeFieldReader<T>, boost::mp11::mp_size<Ms>::value> readers{};
  boost::mp11::mp_for_each<boost::mp11::mp_iota_c<boost::mp11::mp_size<Ms>::value>>([&](auto I) {
    using D = boost::mp11::mp_at_c<Ms, decltype(I)::value>;
    using M = std::remove_reference_t<decltype(std::declval<T&>().*D::pointer)>;
    if constexpr (!std::is_const_v<M>) {
      readers[decltype(I)::value] = [](const TapeValue& j, T& out, const ReadOptions& o, FieldFlags flags) {
        ReadTapeValue(j, out.*D::pointer, o, flags);
      };
    }
  });
  return readers;
}

template <class T>
void ReadTapeObject(const TapeValue& j, T& out, const ReadOptions& o) {
  if (!j.is_object()) throw TapeMiss();
  const TypePlan<T>& plan = PlanOf<T>();
  if (plan.caseInsensitive || o.caseInsensitiveMembers) throw TapeMiss();
  for (const ComputedPlan<T>& c : plan.computed) {
    if (!c.read) continue;
    TapeValue v = j;
    if (!j.FindLast(c.jsonName, v)) continue;
    WithDocument(v, [&](const boost::json::value& document) { c.read(document, out, o); });
  }
  static constexpr auto readers = TapeFieldReaders<T>();
  constexpr std::size_t n = readers.size();
  if constexpr (n > 0) {
    // Members usually come in the order they are declared: the one after
    // the last match is tried first.
    std::array<bool, n> seen{};
    std::size_t hint = 0;
    j.ForEachMember([&](std::string_view name, const TapeValue& value) {
      std::size_t at = n;
      if (hint < n && plan.fields[hint].jsonName == name) {
        at = hint;
      } else {
        for (std::size_t i = 0; i < n; ++i) {
          if (plan.fields[i].jsonName == name) {
            at = i;
            break;
          }
        }
        if (at == n) return;
      }
      hint = at + 1;
      const FieldPlan& f = plan.fields[at];
      if (!f.read || readers[at] == nullptr) return;
      // A member named twice: the document keeps the last one alone.
      if (seen[at]) throw TapeMiss();
      seen[at] = true;
      readers[at](value, out, o, f.flags);
    });
  }
}

template <class T>
void ReadTapeValue(const TapeValue& j, T& out, const ReadOptions& o, FieldFlags flags) {
  if constexpr (HasTraitsReadTape<T>) {
    JsonTraits<T>::ReadTape(j, out, o);
  } else if constexpr (HasTraitsRead<T> || HasTagRead<T>) {
    ReadTapeThroughDocument(j, out, o, flags);
  } else if constexpr (std::is_same_v<T, boost::json::value> || std::is_same_v<T, boost::json::object> ||
                       std::is_same_v<T, boost::json::array> || std::is_same_v<T, boost::json::string>) {
    if constexpr (std::is_same_v<T, boost::json::object>) {
      if (!j.is_object()) throw TapeMiss();
    } else if constexpr (std::is_same_v<T, boost::json::array>) {
      if (!j.is_array()) throw TapeMiss();
    } else if constexpr (std::is_same_v<T, boost::json::string>) {
      if (!j.is_string()) throw TapeMiss();
    }
    // Made where the reader keeps untyped parts; the old one is replaced
    // only once the new one is whole.
    boost::json::value made = j.Build(o.KeptStorage());
    std::destroy_at(&out);
    if constexpr (std::is_same_v<T, boost::json::value>) {
      std::construct_at(&out, std::move(made));
    } else if constexpr (std::is_same_v<T, boost::json::object>) {
      std::construct_at(&out, std::move(made.get_object()));
    } else if constexpr (std::is_same_v<T, boost::json::array>) {
      std::construct_at(&out, std::move(made.get_array()));
    } else {
      std::construct_at(&out, std::move(made.get_string()));
    }
  } else if constexpr (std::is_same_v<T, std::string>) {
    if (!j.is_string()) throw TapeMiss();
    out.assign(j.get_string());
  } else if constexpr (std::is_same_v<T, bool> || std::is_integral_v<T> || std::is_floating_point_v<T> ||
                       std::is_enum_v<T>) {
    if constexpr (std::is_same_v<T, bool>) {
      if (j.kind() != TapeValue::Kind::Bool) throw TapeMiss();
      out = j.get_bool();
    } else if constexpr (std::is_integral_v<T>) {
      if (j.kind() == TapeValue::Kind::Int64 && std::in_range<T>(j.get_int64())) {
        out = static_cast<T>(j.get_int64());
      } else {
        ReadTapeScalar(j, out, o, flags);
      }
    } else {
      ReadTapeScalar(j, out, o, flags);
    }
  } else if constexpr (IsOptional<T>::value) {
    if (j.is_null()) {
      out.reset();
    } else {
      if (!out) out.emplace();
      ReadTapeValue(j, *out, o, flags);
    }
  } else if constexpr (IsSharedPtr<T>::value) {
    if (j.is_null()) {
      out.reset();
    } else {
      auto p = MakeShared<typename T::element_type>(o);
      ReadTapeValue(j, *p, o, flags);
      out = std::move(p);
    }
  } else if constexpr (IsVector<T>::value || IsStdArray<T>::value) {
    ReadTapeList(j, out, o, flags);
  } else if constexpr (IsMap<T>::value || IsUnorderedMap<T>::value) {
    ReadTapeMap(j, out, o, flags);
  } else if constexpr (Described<T>) {
    ReadTapeObject(j, out, o);
  } else {
    static_assert(kAlwaysFalse<T>,
                  "type cannot be read from JSON: describe it or specialise platform::json::JsonTraits");
  }
}

}  // namespace platform::json::detail

namespace platform::json {

// Reads a tape's value into an existing object, as ReadInto reads a
// document; throws TapeMiss (or the error of a conversion) for what it
// leaves to the document reader.
template <class T>
void ReadTapeInto(const TapeValue& v, T& out, const ReadOptions& options = {}) {
  detail::ReadTapeValue(v, out, options, FieldFlags{});
}

}  // namespace platform::json
