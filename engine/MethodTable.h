/*
 * Maps method names to type-erased invokers, so a component's method can be called by string.
 * For<T>() builds a class's table once: Build walks the described members, keeps the signatures
 * IsSupported accepts and has Make wrap each. An invoker casts the component, lets Convert unpack
 * the argument and calls the method, dropping any return value.
 */
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include <boost/describe/members.hpp>
#include <boost/mp11/algorithm.hpp>

#include "engine/Component.h"
#include "engine/MessageArg.h"

namespace engine {

namespace detail {
// Has to stay in step with Convert: a type accepted here without a branch there would be refused
// at every call.
template <class V>
struct ArgSupported
    : std::bool_constant<std::is_same_v<V, float> || std::is_same_v<V, int32_t> ||
                         std::is_same_v<V, std::string> || detail::IsRef<V>::value> {};

// Whatever matches no specialization, such as a method with two parameters, is left out of the
// table without a message.
template <class T, class M>
struct IsSupported : std::false_type {};
template <class T, class R, class C>
struct IsSupported<T, R (C::*)()> : std::true_type {};
template <class T, class R, class C>
struct IsSupported<T, R (C::*)() const> : std::true_type {};
template <class T, class R, class C, class P>
struct IsSupported<T, R (C::*)(P)> : ArgSupported<std::decay_t<P>> {};
template <class T, class R, class C, class P>
struct IsSupported<T, R (C::*)(P) const> : ArgSupported<std::decay_t<P>> {};
}  // namespace detail

// The methods of a class that by-name messages (SendMessage, BroadcastMessage,
// animation events) can call: the described member functions that take no
// argument or one float, int, string or object handle.
class MethodTable {
 public:
  // Calls the method on c; false with *error set when the argument does not fit.
  using Invoker = std::function<bool(Component& c, const MessageArg& arg, std::string* error)>;

  template <class T>
  static const MethodTable& For() {
    // Built on first use, and thread-safe as a local static. It is const from then on, so pointers
    // from find stay valid.
    static const MethodTable table = Build<T>();
    return table;
  }

  // The first entry of that name wins, so overloads are not told apart. The result points into the
  // vector, and a later Add can invalidate it.
  const Invoker* find(std::string_view name) const {
    for (const auto& [n, f] : methods_)
      if (n == name) return &f;
    return nullptr;
  }
  void Add(std::string name, Invoker invoke) { methods_.emplace_back(std::move(name), std::move(invoke)); }
  std::size_t size() const { return methods_.size(); }

 private:
  template <class P>
  static bool Convert(const MessageArg& arg, std::decay_t<P>& out, std::string* error) {
    using V = std::decay_t<P>;
    if constexpr (std::is_same_v<V, float> || std::is_same_v<V, int32_t> || std::is_same_v<V, std::string> ||
                  std::is_same_v<V, Ref<Object>>) {
      // Only the exact alternative fits: an int32_t 3 is refused for a float parameter.
      if (const V* v = std::get_if<V>(&arg)) {
        out = *v;
        return true;
      }
    } else if constexpr (detail::IsRef<V>::value) {
      if (const Ref<Object>* v = std::get_if<Ref<Object>>(&arg)) {
        // A live object of another class is refused, but an absent handle is passed on as an
        // absent Ref.
        out = v->template as<typename detail::IsRef<V>::element>();
        return static_cast<bool>(out) || !*v;
      }
    }
    if (error) *error = "the argument does not match the method's parameter";
    return false;
  }

  template <class T, class M>
  static Invoker Make(M method) {
    return [method](Component& c, const MessageArg& arg, std::string* error) -> bool {
      // Unchecked cast: the caller must pick the table by the component's own class or one of its
      // bases.
      T& self = static_cast<T&>(c);
      return Call(self, method, arg, error);
    };
  }
  // C is deduced apart from T because an inherited method's pointer names the base class.
  template <class T, class R, class C>
  static bool Call(T& self, R (C::*m)(), const MessageArg&, std::string*) {
    (self.*m)();
    return true;
  }
  template <class T, class R, class C>
  static bool Call(T& self, R (C::*m)() const, const MessageArg&, std::string*) {
    (self.*m)();
    return true;
  }
  template <class T, class R, class C, class P>
  static bool Call(T& self, R (C::*m)(P), const MessageArg& arg, std::string* error) {
    // A reference parameter binds to this local, which lives only for the call.
    std::decay_t<P> v{};
    if (!Convert<P>(arg, v, error)) return false;
    (self.*m)(v);
    return true;
  }
  template <class T, class R, class C, class P>
  static bool Call(T& self, R (C::*m)(P) const, const MessageArg& arg, std::string* error) {
    std::decay_t<P> v{};
    if (!Convert<P>(arg, v, error)) return false;
    (self.*m)(v);
    return true;
  }
  template <class T>
  static MethodTable Build() {
    MethodTable t;
    // A class without a description gets an empty table.
    if constexpr (boost::describe::has_describe_members<T>::value) {
      using namespace boost::describe;
      using L = describe_members<T, mod_any_access | mod_function | mod_inherited>;
      boost::mp11::mp_for_each<L>([&](auto D) {
        using M = std::remove_cv_t<decltype(D.pointer)>;
        if constexpr (detail::IsSupported<T, M>::value) t.Add(D.name, Make<T>(D.pointer));
      });
    }
    return t;
  }
  std::vector<std::pair<std::string, Invoker>> methods_;
};

// The by-name method of c: from its class's table, else from the nearest
// registered class of its chain that has one; null when c has none.
const MethodTable::Invoker* FindMethod(const Component& c, std::string_view method);

}  // namespace engine
