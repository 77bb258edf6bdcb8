#pragma once

#include <any>
#include <string>

namespace Corvane {

template <class T = void>
class Prop;

// A named property holder (written Prop<>): a value of any type, its name and
// a free type tag.
template <>
class Prop<void> {
 public:
  virtual ~Prop() = default;

  const std::any& value() const { return val; }
  void SetValue(std::any v) { val = std::move(v); }

  std::any val;
  std::string name;
  std::string type;
};

// The same holder with its value read and written as T. Reading a value of
// another type throws std::bad_any_cast; an empty value reads as T's default
// (a null pointer stays null).
template <class T>
class Prop : public Prop<void> {
 public:
  T value() const {
    if (!val.has_value()) return T{};
    return std::any_cast<T>(val);
  }
  void SetValue(T v) { val = std::move(v); }
};

}  // namespace Corvane
