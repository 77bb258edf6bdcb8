/*
 * Holds one value or nothing, and lets callers handle both cases through PatternMatch or test
 * before they read.
 */
#pragma once

#include <functional>
#include <optional>
#include <stdexcept>
#include <utility>

namespace Corvane {

// An optional value: Just(value) or Nothing().
template <class T>
class Maybe {
 public:
  static Maybe Just(T value) { return Maybe(std::move(value)); }
  static Maybe Nothing() { return Maybe(); }

  template <class S>
  S PatternMatch(const std::function<S(const T&)>& justCase, const std::function<S()>& nothingCase) const {
    // One of the two callbacks runs, and both must yield S; an empty std::function for the chosen
    // case throws std::bad_function_call.
    return _value ? justCase(*_value) : nothingCase();
  }
  void PatternMatch(const std::function<void(const T&)>& justCase, const std::function<void()>& nothingCase) const {
    if (_value) {
      justCase(*_value);
    } else {
      nothingCase();
    }
  }
  bool IsJust() const { return _value.has_value(); }
  // The held value; throws std::logic_error on Nothing.
  const T& Value() const {
    if (!_value) throw std::logic_error("Maybe holds nothing");
    return *_value;
  }

 private:
  // Private, so outside code starts from Just or Nothing.
  Maybe() = default;
  explicit Maybe(T value) : _value(std::move(value)) {}
  std::optional<T> _value;
};

}  // namespace Corvane
