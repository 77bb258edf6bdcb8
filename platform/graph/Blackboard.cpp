/*
 * Stores named, typed variables in the order they were added: variables_ holds them and index_
 * maps each name to its position. Declared variables are checked while their JSON is read, but
 * become real variables only when a board is first used, which is why lookups and edits start with
 * AddDeclared. Adding, replacing and removing raise generation_, which tells a BBParameter to look
 * its variable up again; setting a value does not. Even a const lookup may fill the store, and no
 * lock is taken here.
 */
#include "platform/graph/Blackboard.h"

#include <unordered_set>

#include <boost/json.hpp>

#include "engine/Template.h"
#include "engine/TypeRegistration.h"
#include "platform/graph/GraphError.h"
#include "platform/json/JsonError.h"

namespace platform::graph {

// Keeps a pointer to the type, which must outlive the variable. A value passed in is not checked
// against the type, so the caller has to pass a matching pair.
Variable::Variable(std::string name, const ValueType& type, std::any value, bool isProtected)
    : name_(std::move(name)), type_(&type), value_(std::move(value)), protected_(isProtected) {
  if (!value_.has_value()) value_ = type_->makeDefault();
}

void Variable::SetValue(std::any v) {
  if (!v.has_value()) {
    value_ = type_->makeDefault();
    return;
  }
  // Types must be identical, with no conversion: an int64_t is refused by an int32_t variable. The
  // check comes before the assignment, so a refused value leaves the old one.
  if (std::type_index(v.type()) != type_->id)
    throw GraphError("variable " + name_ + " holds " + type_->name + ", not the value's type");
  value_ = std::move(v);
}

namespace {
// The value of a handle variable whose value names an asset of the bundle
// being read ({"$asset": "Name"}).
std::any DeclaredAsset(const DeclaredBlackboardVariable& d, const std::vector<std::string>& names) {
  const std::string where = "variable " + d.name + ": ";
  if (!d.type->fromObject)
    throw GraphError(where + "a value of type " + d.type->name + " cannot name an asset");
  if (names.size() != 1) throw GraphError(where + "a value names one asset, not a list");
  const std::string& name = names.front();
  // The lookup exists only while a TemplateAssetScope is active, so the same JSON reads inside a
  // bundle and fails outside one.
  const engine::TemplateAssetScope::Find* find = engine::TemplateAssetScope::Current();
  if (!find) throw GraphError(where + "'" + name + "' names an asset, and no bundle is being read");
  const engine::Ref<engine::Object> target = (*find)(name);
  if (!target) throw GraphError(where + "no asset '" + name + "' in the bundle");
  std::any value = d.type->fromObject(target.get());
  // fromObject gives an empty value for an object of the wrong kind, such as a mesh named for a
  // Material.
  if (!value.has_value()) throw GraphError(where + "'" + name + "' is not a " + d.type->name);
  return value;
}
}  // namespace

DeclaredBlackboardVariable tag_invoke(boost::json::value_to_tag<DeclaredBlackboardVariable>,
                                      const boost::json::value& v) {
  const boost::json::object* o = v.if_object();
  if (!o) throw GraphError("a declared variable must be a JSON object");
  // Unknown members are refused so that a misspelt "value" is reported instead of quietly giving
  // the default.
  for (const auto& kv : *o)
    if (kv.key() != "name" && kv.key() != "type" && kv.key() != "value" && kv.key() != "protected")
      throw GraphError("a declared variable has no member '" + std::string(kv.key()) + "'");
  DeclaredBlackboardVariable d;
  // The name is read before the other members so that the later errors can say which variable they
  // are about.
  const boost::json::value* name = o->if_contains("name");
  if (!name || !name->is_string() || name->get_string().empty())
    throw GraphError("a declared variable needs a non-empty text 'name'");
  d.name = std::string(name->get_string());
  const boost::json::value* type = o->if_contains("type");
  if (!type || !type->is_string()) throw GraphError("variable " + d.name + " needs a text 'type'");
  d.type = ValueTypes::Find(std::string_view(type->get_string()));
  if (!d.type || !d.type->fromJson)
    throw GraphError("variable " + d.name + ": unknown value type '" + std::string(type->get_string()) + "'");
  if (const boost::json::value* value = o->if_contains("value")) {
    // An asset reference is looked for first; any other value goes to the type's own JSON reader.
    // Without a "value" member d.value stays empty, and the Variable constructor fills in the
    // default.
    if (auto names = engine::detail::ReferenceNames(*value, "$asset")) {
      d.value = DeclaredAsset(d, *names);
    } else {
      try {
        d.value = d.type->fromJson(*value);
      } catch (const platform::json::JsonError& e) {
        throw GraphError("variable " + d.name + ": " + e.what());
      }
    }
  }
  if (const boost::json::value* p = o->if_contains("protected")) {
    if (!p->is_bool()) throw GraphError("variable " + d.name + ": 'protected' must be true or false");
    d.isProtected = p->get_bool();
  }
  return d;
}

std::vector<DeclaredBlackboardVariable> tag_invoke(
    boost::json::value_to_tag<std::vector<DeclaredBlackboardVariable>>, const boost::json::value& v) {
  const boost::json::array* list = v.if_array();
  if (!list) throw GraphError("the declared variables must be a JSON list");
  std::vector<DeclaredBlackboardVariable> out;
  out.reserve(list->size());
  std::unordered_set<std::string> names;
  for (const boost::json::value& item : *list) {
    out.push_back(boost::json::value_to<DeclaredBlackboardVariable>(item));
    // Names are compared exactly, so "Color" and "color" may both be declared.
    if (!names.insert(out.back().name).second)
      throw GraphError("variable " + out.back().name + " is declared twice");
  }
  return out;
}

void tag_invoke(boost::json::value_from_tag, boost::json::value& out, const DeclaredBlackboardVariable& v) {
  boost::json::object o;
  o["name"] = v.name;
  o["type"] = v.type ? v.type->name : std::string();
  // An empty value is left out, so reading the record back gives the type's default again.
  if (v.value.has_value() && v.type && v.type->toJson) o["value"] = v.type->toJson(v.value);
  if (v.isProtected) o["protected"] = true;
  out = std::move(o);
}

void Blackboard::AddDeclared() const {
  if (declaredAdded_) return;
  declaredAdded_ = true;
  // OnFieldsSet clears the flag, so this can run again on a board already in use. Names it holds
  // are skipped: a Color declared as 8 and since set to 2 stays 2.
  for (const DeclaredBlackboardVariable& d : _declared)
    if (d.type && index_.find(d.name) == index_.end())
      InsertVariable(std::make_shared<Variable>(d.name, *d.type, d.value, d.isProtected));
}

// Returns the live list, so adding or removing variables while looping over it can invalidate the
// loop's iterators.
const std::vector<std::shared_ptr<Variable>>& Blackboard::variables() const {
  AddDeclared();
  return variables_;
}

std::shared_ptr<Variable> Blackboard::GetVariable(std::string_view name) const {
  AddDeclared();
  auto it = index_.find(name);
  return it == index_.end() ? nullptr : variables_[it->second];
}

Variable* Blackboard::FindVariable(std::string_view name) const {
  AddDeclared();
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
  // The type is found by the value's exact C++ type, before the value is moved away.
  const ValueType* type = ValueTypes::Find(std::type_index(value.type()));
  if (!type) throw GraphError("variable " + name + ": the value's type is no blackboard type");
  return Insert(std::make_shared<Variable>(std::move(name), *type, std::move(value), isProtected));
}

std::shared_ptr<Variable> Blackboard::Insert(std::shared_ptr<Variable> v) {
  // The declared variables must go in first. Otherwise a new variable could take the name of a
  // protected declared one without being refused.
  AddDeclared();
  return InsertVariable(std::move(v));
}

std::shared_ptr<Variable> Blackboard::InsertVariable(std::shared_ptr<Variable> v) const {
  // Raised before the protection check, so a refused insert costs bound parameters one more
  // lookup.
  ++generation_;
  auto it = index_.find(v->name());
  if (it != index_.end()) {
    if (variables_[it->second]->isProtected()) throw GraphError("variable " + v->name() + " is protected");
    // The new variable takes the old one's position, so index_ needs no change. Holders of the old
    // variable keep it, detached from the board.
    variables_[it->second] = v;
    return v;
  }
  // The position is the size before the push: the first variable gets 0.
  index_.emplace(v->name(), variables_.size());
  variables_.push_back(v);
  return v;
}

bool Blackboard::RemoveVariable(std::string_view name) {
  AddDeclared();
  auto it = index_.find(name);
  if (it == index_.end()) return false;
  if (variables_[it->second]->isProtected())
    throw GraphError("variable " + std::string(name) + " is protected");
  ++generation_;
  // Copied out because erasing the entry ends the iterator.
  const std::size_t at = it->second;
  index_.erase(it);
  variables_.erase(variables_.begin() + static_cast<std::ptrdiff_t>(at));
  // Positions behind the gap move down by one. With Power 0, Name 1 and Target 2, removing Name
  // leaves Power at 0 and moves Target to 1.
  for (auto& [key, pos] : index_)
    if (pos > at) --pos;
  return true;
}

bool Blackboard::SetValue(std::string_view name, std::any value) {
  auto v = GetVariable(name);
  if (!v) return false;
  // Changes the shared variable in place, so pointers cached by parameters stay valid and see the
  // new value.
  v->SetValue(std::move(value));
  return true;
}

ENGINE_TYPE(platform::graph::Blackboard, engine::Component);

}  // namespace platform::graph
