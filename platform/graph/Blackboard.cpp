#include "platform/graph/Blackboard.h"

#include "engine/TypeRegistration.h"
#include "platform/graph/GraphError.h"

namespace platform::graph {

Variable::Variable(std::string name, const ValueType& type, std::any value, bool isProtected)
    : name_(std::move(name)), type_(&type), value_(std::move(value)), protected_(isProtected) {
  if (!value_.has_value()) value_ = type_->makeDefault();
}

void Variable::SetValue(std::any v) {
  if (!v.has_value()) {
    value_ = type_->makeDefault();
    return;
  }
  if (std::type_index(v.type()) != type_->id)
    throw GraphError("variable " + name_ + " holds " + type_->name + ", not the value's type");
  value_ = std::move(v);
}

std::shared_ptr<Variable> Blackboard::GetVariable(std::string_view name) const {
  auto it = index_.find(name);
  return it == index_.end() ? nullptr : variables_[it->second];
}

Variable* Blackboard::FindVariable(std::string_view name) const {
  auto it = index_.find(name);
  return it == index_.end() ? nullptr : variables_[it->second].get();
}

std::shared_ptr<Variable> Blackboard::GetVariable(std::string_view name, std::type_index type) const {
  auto v = GetVariable(name);
  return v && v->type().id == type ? v : nullptr;
}

std::shared_ptr<Variable> Blackboard::AddVariable(std::string name, const ValueType& type, bool isProtected) {
  return Insert(std::make_shared<Variable>(std::move(name), type, std::any{}, isProtected));
}

std::shared_ptr<Variable> Blackboard::AddVariable(std::string name, std::any value, bool isProtected) {
  if (!value.has_value()) throw GraphError("variable " + name + ": no value to take its type from");
  const ValueType* type = ValueTypes::Find(std::type_index(value.type()));
  if (!type) throw GraphError("variable " + name + ": the value's type is no blackboard type");
  return Insert(std::make_shared<Variable>(std::move(name), *type, std::move(value), isProtected));
}

std::shared_ptr<Variable> Blackboard::Insert(std::shared_ptr<Variable> v) {
  ++generation_;
  auto it = index_.find(v->name());
  if (it != index_.end()) {
    if (variables_[it->second]->isProtected()) throw GraphError("variable " + v->name() + " is protected");
    variables_[it->second] = v;
    return v;
  }
  index_.emplace(v->name(), variables_.size());
  variables_.push_back(v);
  return v;
}

bool Blackboard::RemoveVariable(std::string_view name) {
  auto it = index_.find(name);
  if (it == index_.end()) return false;
  if (variables_[it->second]->isProtected()) throw GraphError("variable " + std::string(name) + " is protected");
  ++generation_;
  const std::size_t at = it->second;
  index_.erase(it);
  variables_.erase(variables_.begin() + static_cast<std::ptrdiff_t>(at));
  for (auto& [key, pos] : index_)
    if (pos > at) --pos;
  return true;
}

bool Blackboard::SetValue(std::string_view name, std::any value) {
  auto v = GetVariable(name);
  if (!v) return false;
  v->SetValue(std::move(value));
  return true;
}

ENGINE_TYPE(platform::graph::Blackboard, engine::Component);

}  // namespace platform::graph
