#pragma once

#include <cstddef>
#include <functional>
#include <type_traits>
#include <utility>

namespace Corvane {

template <class T = void>
class Option;

// The factory: Option<>::Some(v) and Option<>::None<T>().
template <>
class Option<void> {
 public:
  template <class T>
  static Option<std::decay_t<T>> Some(T&& val);
  template <class T>
  static Option<T> None();
};

// A value that may be absent. A present value may itself be a null pointer:
// Some(nullptr) has a value.
template <class T>
class Option {
 public:
  Option() = default;

  bool Has() const { return _has; }
  // The value, or the default value when absent.
  const T& Get() const { return _val; }
  // The value, or `els` when absent.
  T Get(T els) const { return _has ? _val : std::move(els); }
  // True and the value, or false and the default value.
  bool TryGet(T& val) const {
    val = _has ? _val : T{};
    return _has;
  }
  // Some(f(value)), or an empty option (f is not called).
  template <class F>
  auto Map(F&& f) const -> Option<std::decay_t<std::invoke_result_t<F, const T&>>> {
    if (!_has) return Option<>::None<std::decay_t<std::invoke_result_t<F, const T&>>>();
    return Option<>::Some(std::invoke(std::forward<F>(f), _val));
  }
  // f(value) with a value; els() without one, when given.
  void Match(const std::function<void(const T&)>& f, const std::function<void()>& els = nullptr) const {
    if (_has) {
      if (f) f(_val);
    } else if (els) {
      els();
    }
  }
  // Both empty, or both present with equal values.
  bool Equals(const Option& other) const {
    if (_has != other._has) return false;
    return !_has || _val == other._val;
  }
  std::size_t GetHashCode() const { return _has ? std::hash<T>()(_val) : 0; }
  friend bool operator==(const Option& a, const Option& b) { return a.Equals(b); }

 private:
  friend class Option<void>;
  Option(T val, bool has) : _val(std::move(val)), _has(has) {}
  T _val{};
  bool _has = false;
};

template <class T>
Option<std::decay_t<T>> Option<void>::Some(T&& val) {
  return Option<std::decay_t<T>>(std::forward<T>(val), true);
}
template <class T>
Option<T> Option<void>::None() {
  return Option<T>();
}

}  // namespace Corvane

template <class T>
  requires(!std::is_void_v<T>)
struct std::hash<Corvane::Option<T>> {
  std::size_t operator()(const Corvane::Option<T>& o) const { return o.GetHashCode(); }
};
