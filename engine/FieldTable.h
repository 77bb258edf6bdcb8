#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include <boost/describe/members.hpp>
#include <boost/json/value.hpp>
#include <boost/json/value_from.hpp>
#include <boost/json/value_to.hpp>
#include <boost/mp11/algorithm.hpp>

#include "engine/ErrorText.h"
#include "engine/FieldConversions.h"
#include "engine/Object.h"

namespace engine {

// Outcome of setting one field by name.
struct FieldResult {
  enum class Kind { Ok, Unknown, BadValue };
  Kind kind = Kind::Ok;
  std::string field;  // the path as given
  std::string error;  // for BadValue: what went wrong, naming the field
  bool ok() const { return kind == Kind::Ok; }
};

namespace detail {
// The class that declares a data member.
template <class P>
struct MemberClass;
template <class M, class C>
struct MemberClass<M C::*> {
  using type = C;
};

template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {
  using element = T;
};
template <class P>
struct MemberType;
template <class M, class C>
struct MemberType<M C::*> {
  using type = M;
};
template <class M>
struct IsRefList : std::false_type {};
template <class T, class A>
struct IsRefList<std::vector<T, A>> : IsRef<T> {};
template <class M>
struct IsHandle : std::bool_constant<IsRef<M>::value || IsRefList<M>::value> {};
template <class D>
using DescribesHandle = IsHandle<typename MemberType<std::remove_cv_t<decltype(D::pointer)>>::type>;
// A described record (struct) with a handle member (Ref<T> or a list of
// them): a list of such records is set from documents with the handles
// resolved, never through JSON conversion.
template <class E, class = void>
struct HoldsHandles : std::false_type {};
template <class E>
struct HoldsHandles<E, std::enable_if_t<boost::describe::has_describe_members<E>::value>>
    : boost::mp11::mp_any_of<boost::describe::describe_members<E, boost::describe::mod_public>,
                             DescribesHandle> {};
// Whether a field type converts from / to JSON (handles never do, nor lists
// of them).
template <class M>
struct JsonSettable : std::bool_constant<boost::json::has_value_to<M>::value && !HoldsHandles<M>::value> {};
template <class T>
struct JsonSettable<Ref<T>> : std::false_type {};
template <class T, class A>
struct JsonSettable<std::vector<T, A>> : JsonSettable<T> {};
template <class M>
struct JsonGettable : std::bool_constant<boost::json::has_value_from<M>::value && !HoldsHandles<M>::value> {};
template <class T>
struct JsonGettable<Ref<T>> : std::false_type {};
template <class T, class A>
struct JsonGettable<std::vector<T, A>> : JsonGettable<T> {};
}  // namespace detail

// The described data members of one class (BOOST_DESCRIBE_CLASS or
// BOOST_DESCRIBE_STRUCT, any access, bases included), settable by name from
// JSON through Boost.JSON's conversions:
// - "name" sets the field; a path with "[" sets one element of a list field
//   ("name[i]", "name.Array.data[i]"): the text before the first "." or "["
//   names the field, the digits between the first "[" and "]" give the
//   index, and the element must already exist;
// - engine value types convert as in FieldConversions.h (layer masks from an
//   integer);
// - unknown names are ignored (Kind::Unknown);
// - a value that does not convert is an error naming the field.
// Handle fields (Ref<T> and lists of them) are not settable from JSON; the
// table remaps them when a tree of objects is copied. Lists of described
// records holding handles (a list of {Vfx handle, distance}) are set whole
// by setRecords, with the document's handle forms resolved; a copy's
// records point into the copy as its handle fields do.
//
// A field has two names: its member's name, which data assets, preference
// overrides and animation bindings use, and its key, which templates use:
// the member's name without the one '_' that marks a private member, a
// leading one, else a trailing one (`_toastText` is "toastText", `sizeDelta_`
// is "sizeDelta", `Version` stays "Version"), unless the class names the
// member's key itself in a public
//   static constexpr engine::FieldKeyName kFieldKeys[] = {{"cancelButton", "cancelInput"}};
// (for a member, its own or inherited, whose key would be that of another:
// a derived class that declares kFieldKeys lists its bases' entries too).
// Two members of one class with one key, or an entry that names no member,
// are listed by keyErrors().
struct FieldKeyName {
  const char* member;
  const char* key;
};

// Resolves one handle as a document writes it ({"$ref": "path"} in a
// template, {"$asset": "Name"} in a bundle) to an object that `accepts`
// takes: the object, or null with the reason in `why`.
using HandleResolver = std::function<Object*(const boost::json::value& v,
                                             const std::function<bool(Object*)>& accepts, std::string& why)>;

class FieldTable {
 public:
  using RefMap = std::unordered_map<const Object*, Object*>;
  // Which of a field's names a lookup uses.
  enum class Names { Member, Key };
  struct Field {
    std::string name;  // the member's name
    std::string key;   // its name in templates
    // Each returns "" on success, else the reason.
    std::function<std::string(void* self, const boost::json::value& v)> set;
    std::function<std::string(void* self, std::size_t index, const boost::json::value& v)> setElement;
    std::function<void(void* self, const RefMap& map)> remap;                // null without handles
    std::function<void(void* to, const void* from)> copy;                    // null when not copyable
    std::function<std::optional<boost::json::value>(const void* self)> get;  // null when not writable as JSON
    // Handle fields (Ref<T> or a list of them) only, null otherwise: whether
    // a handle of the element type can point at the object, and pointing the
    // field at objects (the first for a single handle, all for a list).
    std::function<bool(Object* target)> refAccepts;
    std::function<void(void* self, const std::vector<Object*>& targets)> setRefs;
    bool refList = false;
    // Lists of described records holding handles only, null otherwise: sets
    // the whole list from a JSON array of objects, each member by its name
    // (handle members through `resolve`, the others by JSON conversion, an
    // enum also from its number). "" on success, else the reason naming the
    // element and member; on failure the field keeps its old value.
    std::function<std::string(void* self, const boost::json::value& v, const HandleResolver& resolve)>
        setRecords;
  };

  // The table of class T, built on first use. Its code (and that of the
  // accessors of every class T describes members of) is compiled in the
  // unit that registers T where T's header says ENGINE_TYPE_EXTERN(T); see
  // engine/TypeCode.h.
  template <class T>
  static const FieldTable& For();

  // The accessors of the data members that class C's own description lists,
  // compiled once per class C, however many classes derive from it.
  template <class C>
  struct Declared {
    // The field of C's own member number `index` (in its description's
    // order), named `name`; `up` turns a pointer to the table's class into
    // one to its C.
    static Field Make(std::size_t index, const char* name, C* (*up)(void*));
  };

  const std::vector<Field>& fields() const { return fields_; }
  const Field* find(std::string_view name, Names names = Names::Member) const;
  // One line per pair of members with the same key (naming both and the
  // key) and per kFieldKeys entry that names no member.
  const std::vector<std::string>& keyErrors() const { return keyErrors_; }

  FieldResult Set(void* self, std::string_view path, const boost::json::value& v,
                  Names names = Names::Member) const;
  // Every member of the object; returns the results that are errors, in
  // member order (later members still apply after an error).
  std::vector<FieldResult> SetAll(void* self, const boost::json::object& members) const;
  void Remap(void* self, const RefMap& map) const;
  void CopyFields(void* to, const void* from) const;

  // Engine objects through their registered type; then obj.OnFieldsSet().
  static FieldResult Set(Object& obj, std::string_view path, const boost::json::value& v);
  static std::vector<FieldResult> SetAll(Object& obj, const boost::json::object& members);

  // Converts the object pointer to the table's class (null on mismatch).
  void* (*fromObject)(Object*) = nullptr;

 private:
  template <class T>
  static FieldTable Build();
  // C is the class that declares the member: the table's class itself or one
  // of its bases; up turns a pointer to an object of the table's class into
  // one to its C. The accessors depend on C and M alone, so every class
  // derived from C shares their code.
  template <class C, class M>
  static Field MakeField(const char* name, M C::*member, C* (*up)(void*));

  void SetKeys(std::span<const FieldKeyName> named);

  std::vector<Field> fields_;
  std::vector<std::string> keyErrors_;
};

// The key of a member name (see FieldTable).
std::string_view FieldKey(std::string_view memberName);

namespace detail {
// One member of a record read from a document (see Field::setRecords).
template <class M>
std::string ReadRecordMember(M& out, const boost::json::value& v, const HandleResolver& resolve) {
  if constexpr (IsRef<M>::value) {
    using U = typename IsRef<M>::element;
    std::string why;
    Object* o = resolve(
        v, [](Object* t) { return t && dynamic_cast<U*>(t) != nullptr; }, why);
    if (!o) return why;
    out = M(dynamic_cast<U*>(o));
    return {};
  } else if constexpr (IsRefList<M>::value) {
    const boost::json::array* list = v.if_array();
    if (!list) return "a list of handles must be a JSON array";
    M read;
    for (std::size_t i = 0; i < list->size(); ++i) {
      typename IsVector<M>::element one;
      if (std::string why = ReadRecordMember(one, list->at(i), resolve); !why.empty())
        return "[" + std::to_string(i) + "]: " + why;
      read.push_back(std::move(one));
    }
    out = std::move(read);
    return {};
  } else if constexpr (std::is_enum_v<M>) {
    using N = std::underlying_type_t<M>;
    if (v.is_int64()) {
      if (!std::in_range<N>(v.get_int64())) return "the number is out of the enumeration's range";
      out = static_cast<M>(v.get_int64());
      return {};
    }
    try {
      out = boost::json::value_to<M>(v);
      return {};
    } catch (const std::exception& e) {
      return ErrorText(e);
    }
  } else if constexpr (boost::json::has_value_to<M>::value) {
    try {
      out = boost::json::value_to<M>(v);
      return {};
    } catch (const std::exception& e) {
      return ErrorText(e);
    }
  } else {
    return "cannot be set from a document";
  }
}

template <class E>
std::string ReadRecord(E& out, const boost::json::value& v, const HandleResolver& resolve) {
  const boost::json::object* o = v.if_object();
  if (!o) return "a record must be a JSON object";
  using L = boost::describe::describe_members<E, boost::describe::mod_public>;
  std::string error;
  for (const auto& kv : *o) {
    bool known = false;
    boost::mp11::mp_for_each<L>([&](auto D) {
      if (known || kv.key() != D.name) return;
      known = true;
      if (std::string why = ReadRecordMember(out.*D.pointer, kv.value(), resolve);
          !why.empty() && error.empty())
        error = "member '" + std::string(D.name) + "': " + why;
    });
    if (!known && error.empty()) error = "unknown member '" + std::string(kv.key()).substr(0, 64) + "'";
  }
  return error;
}
}  // namespace detail

template <class C, class M>
FieldTable::Field FieldTable::MakeField(const char* name, M C::*member, C* (*up)(void*)) {
  Field f;
  f.name = name;
  const std::string fieldName = name;
  if constexpr (detail::JsonSettable<M>::value) {
    f.set = [member, up, fieldName](void* self, const boost::json::value& v) -> std::string {
      try {
        up(self)->*member = boost::json::value_to<M>(v);
        return {};
      } catch (const std::exception& e) {
        return "field '" + fieldName + "': " + ErrorText(e);
      }
    };
  } else {
    f.set = [fieldName](void*, const boost::json::value&) -> std::string {
      return "field '" + fieldName + "' cannot be set from a value";
    };
  }
  if constexpr (detail::IsVector<M>::value) {
    using E = typename detail::IsVector<M>::element;
    f.setElement = [member, up, fieldName](void* self, std::size_t i,
                                           const boost::json::value& v) -> std::string {
      auto& list = up(self)->*member;
      if (i >= list.size())
        return "field '" + fieldName + "[" + std::to_string(i) + "]': index out of range (size " +
               std::to_string(list.size()) + ")";
      if constexpr (detail::JsonSettable<E>::value) {
        try {
          list[i] = boost::json::value_to<E>(v);
          return {};
        } catch (const std::exception& e) {
          return "field '" + fieldName + "[" + std::to_string(i) + "]': " + ErrorText(e);
        }
      } else {
        return "field '" + fieldName + "' elements cannot be set from a value";
      }
    };
  }
  auto remapOne = [](auto& ref, const RefMap& map) {
    using R = std::decay_t<decltype(ref)>;
    using U = typename detail::IsRef<R>::element;
    if (U* p = ref.get()) {
      const Object* o = nullptr;
      if constexpr (std::is_base_of_v<Object, U>) {
        o = p;
      } else {
        o = dynamic_cast<const Object*>(p);
      }
      auto it = map.find(o);
      if (it != map.end()) ref = R(dynamic_cast<U*>(it->second));
    }
  };
  if constexpr (detail::IsRef<M>::value) {
    using U = typename detail::IsRef<M>::element;
    f.remap = [member, up, remapOne](void* self, const RefMap& map) { remapOne(up(self)->*member, map); };
    f.refAccepts = [](Object* o) { return o && dynamic_cast<U*>(o) != nullptr; };
    f.setRefs = [member, up](void* self, const std::vector<Object*>& targets) {
      up(self)->*member = targets.empty() ? M() : M(dynamic_cast<U*>(targets.front()));
    };
  } else if constexpr (detail::IsVector<M>::value) {
    using E = typename detail::IsVector<M>::element;
    if constexpr (detail::IsRef<E>::value) {
      using U = typename detail::IsRef<E>::element;
      f.remap = [member, up, remapOne](void* self, const RefMap& map) {
        for (auto& r : up(self)->*member) remapOne(r, map);
      };
      f.refAccepts = [](Object* o) { return o && dynamic_cast<U*>(o) != nullptr; };
      f.setRefs = [member, up](void* self, const std::vector<Object*>& targets) {
        auto& list = up(self)->*member;
        list.clear();
        for (Object* o : targets) list.emplace_back(dynamic_cast<U*>(o));
      };
      f.refList = true;
    } else if constexpr (detail::HoldsHandles<E>::value) {
      f.remap = [member, up, remapOne](void* self, const RefMap& map) {
        for (E& record : up(self)->*member)
          boost::mp11::mp_for_each<boost::describe::describe_members<E, boost::describe::mod_public>>(
              [&](auto D) {
                auto& field = record.*D.pointer;
                using F = std::remove_cvref_t<decltype(field)>;
                if constexpr (detail::IsRef<F>::value) {
                  remapOne(field, map);
                } else if constexpr (detail::IsRefList<F>::value) {
                  for (auto& r : field) remapOne(r, map);
                }
              });
      };
      f.setRecords = [member, up, fieldName](void* self, const boost::json::value& v,
                                             const HandleResolver& resolve) -> std::string {
        const boost::json::array* list = v.if_array();
        if (!list) return "field '" + fieldName + "': a list of records must be a JSON array";
        M read;
        read.reserve(list->size());
        for (std::size_t i = 0; i < list->size(); ++i) {
          E one{};
          if (std::string why = detail::ReadRecord(one, list->at(i), resolve); !why.empty())
            return "field '" + fieldName + "[" + std::to_string(i) + "]': " + why;
          read.push_back(std::move(one));
        }
        up(self)->*member = std::move(read);
        return {};
      };
    }
  }
  if constexpr (std::is_copy_assignable_v<M>) {
    f.copy = [member, up](void* to, const void* from) {
      up(to)->*member = up(const_cast<void*>(from))->*member;
    };
  }
  if constexpr (detail::JsonGettable<M>::value) {
    f.get = [member, up](const void* self) -> std::optional<boost::json::value> {
      return boost::json::value_from(std::as_const(*up(const_cast<void*>(self))).*member);
    };
  }
  return f;
}

namespace detail {
template <class A, class B>
constexpr bool SameMember(A a, B b) {
  if constexpr (std::is_same_v<A, B>) {
    return a == b;
  } else {
    return false;
  }
}
template <class D>
struct SameMemberAs {
  template <class E>
  using fn = boost::mp11::mp_bool<SameMember(D::pointer, E::pointer)>;
};
// The described data members that class C's own description lists.
template <class C>
using OwnMembers = boost::describe::describe_members<C, boost::describe::mod_any_access>;
// How many data members C's own description lists, and the place of member D
// among them (OwnCount<C>() when it is not one of them).
template <class C>
constexpr std::size_t OwnCount() {
  if constexpr (boost::describe::has_describe_members<C>::value) {
    return boost::mp11::mp_size<OwnMembers<C>>::value;
  } else {
    return 0;
  }
}
template <class C, class D>
constexpr std::size_t OwnIndex() {
  if constexpr (boost::describe::has_describe_members<C>::value) {
    return boost::mp11::mp_find_if_q<OwnMembers<C>, SameMemberAs<D>>::value;
  } else {
    return 0;
  }
}
}  // namespace detail

template <class C>
FieldTable::Field FieldTable::Declared<C>::Make(std::size_t index, const char* name, C* (*up)(void*)) {
  Field f;
  if constexpr (boost::describe::has_describe_members<C>::value) {
    using L = detail::OwnMembers<C>;
    if constexpr (boost::mp11::mp_size<L>::value > 0) {
      boost::mp11::mp_with_index<boost::mp11::mp_size<L>::value>(index, [&](auto I) {
        using D = boost::mp11::mp_at_c<L, I>;
        // A class may describe a member it inherits: its accessors are its
        // declaring class's.
        using M = typename detail::MemberClass<std::remove_cv_t<decltype(D::pointer)>>::type;
        if constexpr (std::is_same_v<M, C>) f = MakeField(name, D::pointer, up);
      });
    }
  }
  return f;
}

template <class T>
const FieldTable& FieldTable::For() {
  static const FieldTable table = Build<T>();
  return table;
}

template <class T>
FieldTable FieldTable::Build() {
  FieldTable table;
  if constexpr (std::is_base_of_v<Object, T>) {
    table.fromObject = [](Object* o) -> void* { return dynamic_cast<T*>(o); };
  }
  if constexpr (boost::describe::has_describe_members<T>::value) {
    using namespace boost::describe;
    using L = describe_members<T, mod_any_access | mod_inherited>;
    boost::mp11::mp_for_each<L>([&](auto D) {
      using C = typename detail::MemberClass<std::remove_cv_t<decltype(D.pointer)>>::type;
      C* (*up)(void*) = +[](void* self) -> C* { return static_cast<T*>(self); };
      // A member that its declaring class describes is made by that class's
      // accessors (Declared<C>), shared by every class derived from it.
      if constexpr (detail::OwnIndex<C, decltype(D)>() < detail::OwnCount<C>()) {
        table.fields_.push_back(Declared<C>::Make(detail::OwnIndex<C, decltype(D)>(), D.name, up));
      } else {
        table.fields_.push_back(MakeField(D.name, D.pointer, up));
      }
    });
  }
  if constexpr (requires { std::span<const FieldKeyName>(T::kFieldKeys); })
    table.SetKeys(T::kFieldKeys);
  else
    table.SetKeys({});
  return table;
}

}  // namespace engine
