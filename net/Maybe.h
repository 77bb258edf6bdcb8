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
    return value_ ? justCase(*value_) : nothingCase();
  }
  void PatternMatch(const std::function<void(const T&)>& justCase, const std::function<void()>& nothingCase) const {
    if (value_) {
      justCase(*value_);
    } else {
      nothingCase();
    }
  }
  bool IsJust() const { return value_.has_value(); }
  // The held value; throws std::logic_error on Nothing.
  const T& Value() const {
    if (!value_) throw std::logic_error("Maybe holds nothing");
    return *value_;
  }

 private:
  Maybe() = default;
  explicit Maybe(T value) : value_(std::move(value)) {}
  std::optional<T> value_;
};

}  // namespace Corvane
