#pragma once

#include <functional>
#include <string>
#include <type_traits>

namespace Corvane {

// Null-safe calls of delegates.
class FuncExtensions {
 public:
  // False when f is empty; else calls it and answers true (actions of 0 to 4
  // arguments).
  template <class... P>
  static bool Call(const std::function<void(P...)>& f, std::type_identity_t<P>... args) {
    if (!f) return false;
    f(std::forward<P>(args)...);
    return true;
  }
  // els when f is empty; else its result (functions of 0 to 4 arguments).
  template <class R>
    requires(!std::is_void_v<R>)
  static R Call(const std::function<R()>& f, std::type_identity_t<R> els) {
    return f ? f() : els;
  }
  template <class R, class A1>
    requires(!std::is_void_v<R>)
  static R Call(const std::function<R(A1)>& f, std::type_identity_t<A1> a1, std::type_identity_t<R> els) {
    return f ? f(std::forward<A1>(a1)) : els;
  }
  template <class R, class A1, class A2>
    requires(!std::is_void_v<R>)
  static R Call(const std::function<R(A1, A2)>& f, std::type_identity_t<A1> a1, std::type_identity_t<A2> a2,
                std::type_identity_t<R> els) {
    return f ? f(std::forward<A1>(a1), std::forward<A2>(a2)) : els;
  }
  template <class R, class A1, class A2, class A3>
    requires(!std::is_void_v<R>)
  static R Call(const std::function<R(A1, A2, A3)>& f, std::type_identity_t<A1> a1, std::type_identity_t<A2> a2,
                std::type_identity_t<A3> a3, std::type_identity_t<R> els) {
    return f ? f(std::forward<A1>(a1), std::forward<A2>(a2), std::forward<A3>(a3)) : els;
  }
  template <class R, class A1, class A2, class A3, class A4>
    requires(!std::is_void_v<R>)
  static R Call(const std::function<R(A1, A2, A3, A4)>& f, std::type_identity_t<A1> a1, std::type_identity_t<A2> a2,
                std::type_identity_t<A3> a3, std::type_identity_t<A4> a4, std::type_identity_t<R> els) {
    return f ? f(std::forward<A1>(a1), std::forward<A2>(a2), std::forward<A3>(a3), std::forward<A4>(a4)) : els;
  }
  // Clears the builder and releases its storage.
  static void Empty(std::string& value) {
    value.clear();
    value.shrink_to_fit();
  }
};

}  // namespace Corvane
