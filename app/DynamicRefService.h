#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <typeinfo>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/Object.h"
#include "engine/TypeInfo.h"

namespace Corvane {

// Something that registers an object with the dynamic-reference registry:
// an optional id ("" for none) and the object it exposes.
class IDynamicRefTarget {
 public:
  virtual ~IDynamicRefTarget() = default;
  virtual std::string Id() const = 0;
  virtual engine::Ref<engine::Object> Target() const = 0;
};

// The registry of objects that others find by id or by type: each target is
// kept under its id (one target per id, the later registration wins) and
// under every class of its object's class chain (its class, its bases up to
// the root object class, then its interfaces), in registration order.
// Classes are known by their engine registration (ENGINE_TYPE); an
// unregistered class is found by its own type only. Main thread only.
class DynamicRefService {
 public:
  void Register(IDynamicRefTarget& target);
  // Removes the id entry when it holds this same target, and the first
  // occurrence of the target from each of its classes' lists.
  void Unregister(IDynamicRefTarget& target);

  // (true, object) for the target under the id; the object must be a T
  // (std::bad_cast otherwise).
  template <class T>
  std::pair<bool, engine::Ref<T>> GetById(const std::string& id) const {
    const Entry* e = FindById(id);
    if (!e) return {false, {}};
    return {true, Cast<T>(e->target->Target())};
  }
  // (true, object) of the earliest registration still present under class T.
  template <class T>
  std::pair<bool, engine::Ref<T>> GetByType() const {
    const Entry* e = FirstOfType(&engine::type_of<T>());
    if (!e) return {false, {}};
    return {true, Cast<T>(e->target->Target())};
  }

 private:
  struct Entry {
    IDynamicRefTarget* target = nullptr;
    std::shared_ptr<engine::detail::ObjectCell> cell;  // of the target when it is an engine object
    bool alive() const { return !cell || cell->alive.load(); }
  };
  template <class T>
  static engine::Ref<T> Cast(const engine::Ref<engine::Object>& object) {
    if (!object) return {};
    engine::Ref<T> t = object.template as<T>();
    if (!t) throw std::bad_cast();
    return t;
  }
  const Entry* FindById(const std::string& id) const;
  const Entry* FirstOfType(const engine::TypeInfo* type) const;
  static std::vector<const engine::TypeInfo*> ChainOf(const IDynamicRefTarget& target);

  std::unordered_map<std::string, Entry> _refsById;
  std::unordered_map<const engine::TypeInfo*, std::vector<Entry>> _refsByType;
};

}  // namespace Corvane
