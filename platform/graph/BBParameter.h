#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include <boost/json/value.hpp>

#include "engine/Object.h"
#include "platform/graph/Blackboard.h"
#include "platform/json/Json.h"

namespace platform::graph {

// What every parameter does when its task is bound to a blackboard.
class BBParameterBase {
 public:
  const std::string& name() const { return name_; }
  // Bound to a variable of the blackboard (by name) rather than constant.
  bool isBound() const { return !name_.empty(); }
  void BindTo(std::string variableName) {
    name_ = std::move(variableName);
    cachedGeneration_ = kNone;
  }
  void SetBlackboard(Blackboard* bb) {
    bb_ = engine::Ref<Blackboard>(bb);
    cachedGeneration_ = kNone;
  }

 protected:
  // The bound variable, looked up again only after the blackboard's set of
  // variables changed.
  Variable* Resolve() const {
    if (!bb_) return nullptr;
    Blackboard* bb = bb_.get();
    if (cachedGeneration_ != bb->generation()) {
      cached_ = bb->FindVariable(name_);
      cachedGeneration_ = bb->generation();
    }
    return cached_;
  }

  std::string name_;
  engine::Ref<Blackboard> bb_;

 private:
  static constexpr uint64_t kNone = ~uint64_t{0};
  mutable Variable* cached_ = nullptr;
  mutable uint64_t cachedGeneration_ = kNone;
};

// A task's parameter of type T: a constant, or bound to the blackboard
// variable of a name. Reading a bound parameter gives the variable's value
// when the variable exists and holds a T, else T's default; writing one sets
// the variable, adding it when missing.
//
// In a graph file a constant is its plain JSON value (3, "Flying") and a
// bound parameter is {"$var": "Power"}.
template <class T>
class BBParameter : public BBParameterBase {
 public:
  BBParameter() = default;
  BBParameter(T constant) : constant_(std::move(constant)) {}  // NOLINT(google-explicit-constructor)

  T value() const {
    if (!isBound()) return constant_;
    if (Variable* var = Resolve())
      if (const T* v = var->As<T>()) return *v;
    return T{};
  }
  void SetValue(T v) {
    if (!isBound()) {
      constant_ = std::move(v);
      return;
    }
    if (!bb_) return;
    if (Variable* var = Resolve(); var && var->Holds<T>())
      var->SetValue(std::move(v));
    else
      bb_->AddVariable(name_, std::any(std::move(v)));
  }
  // The variable the parameter is bound to, when it exists with type T.
  std::shared_ptr<Variable> variable() const {
    return isBound() && bb_ ? bb_->GetVariable<T>(name_) : nullptr;
  }

  // Display text: "$Name" when bound, else the constant's text.
  std::string ToString() const {
    if (isBound()) return "$" + name_;
    return ValueText(std::any(constant_));
  }

  const T& constant() const { return constant_; }

 private:
  T constant_{};
};

template <class T>
struct IsBBParameter : std::false_type {};
template <class T>
struct IsBBParameter<BBParameter<T>> : std::true_type {};

}  // namespace platform::graph

namespace platform::json {

template <class T>
struct JsonTraits<platform::graph::BBParameter<T>> {
  static void Read(const boost::json::value& j, platform::graph::BBParameter<T>& out, const ReadOptions& o) {
    if (const auto* obj = j.if_object()) {
      if (const auto* var = obj->if_contains("$var")) {
        if (!var->is_string()) throw JsonError("$var: expected a variable name");
        if (var->as_string().empty()) throw JsonError("$var: the variable name is empty");
        out.BindTo(std::string(var->as_string()));
        return;
      }
    }
    T constant{};
    detail::ReadValue(j, constant, o, FieldFlags{});
    out = platform::graph::BBParameter<T>(std::move(constant));
  }
  static boost::json::value Write(const platform::graph::BBParameter<T>& p, const WriteOptions& o) {
    if (p.isBound()) return boost::json::object{{"$var", p.name()}};
    return ToValue(p.constant(), o);
  }
};

}  // namespace platform::json
