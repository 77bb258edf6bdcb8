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
// Whether a field type converts from / to JSON (handles never do, nor lists
// of them).
template <class M>
struct JsonSettable : std::bool_constant<boost::json::has_value_to<M>::value> {};
template <class T>
struct JsonSettable<Ref<T>> : std::false_type {};
template <class T, class A>
struct JsonSettable<std::vector<T, A>> : JsonSettable<T> {};
template <class M>
struct JsonGettable : std::bool_constant<boost::json::has_value_from<M>::value> {};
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
// table remaps them when a tree of objects is copied.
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
  };

  template <class T>
  static const FieldTable& For() {
    static const FieldTable table = Build<T>();
    return table;
  }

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
      table.fields_.push_back(MakeField(
          D.name, D.pointer, +[](void* self) -> C* { return static_cast<T*>(self); }));
    });
  }
  if constexpr (requires { std::span<const FieldKeyName>(T::kFieldKeys); })
    table.SetKeys(T::kFieldKeys);
  else
    table.SetKeys({});
  return table;
}

}  // namespace engine
