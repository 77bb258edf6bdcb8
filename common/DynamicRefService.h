#pragma once

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <typeindex>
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
// unregistered class is found by its own type only.
//
// Beside the targets, an owner may provide an object for one class and an
// id: a getter asked anew on every question, which answers ahead of the
// targets while it answers an object. The application provides its own
// services this way (its dialog stack, its toaster), so that views find
// them as they find any registered object. It may also provide a plain
// object held by shared pointer (the game's backend services), found the
// same way by its class. Main thread only.
class DynamicRefService {
 public:
  // The live game application's registry; none without a live game
  // application (none also for a live application of another class).
  static DynamicRefService* Live();

  void Register(IDynamicRefTarget& target);
  // Removes the id entry when it holds this same target, and the first
  // occurrence of the target from each of its classes' lists.
  void Unregister(IDynamicRefTarget& target);

  // Makes getter the first answer for class T exactly (not for its bases).
  // A later provider of the class replaces the earlier one.
  template <class T>
  void Provide(std::function<engine::Ref<T>()> getter) {
    _providedByType[std::type_index(typeid(T))] = Erase(std::move(getter));
  }
  // Makes getter the first answer for id; its object must be a T.
  template <class T>
  void ProvideById(const std::string& id, std::function<engine::Ref<T>()> getter) {
    _providedById[id] = Erase(std::move(getter));
  }

  // Makes getter the answer for the plain object of class T exactly. A later
  // provider of the class replaces the earlier one.
  template <class T>
  void ProvideShared(std::function<std::shared_ptr<T>()> getter) {
    _sharedByType[std::type_index(typeid(T))] = [getter = std::move(getter)]() -> std::shared_ptr<void> {
      return getter();
    };
  }
  // The plain object provided for class T now; none when nobody provides one
  // or the provider answers none.
  template <class T>
  std::shared_ptr<T> GetShared() const {
    auto it = _sharedByType.find(std::type_index(typeid(T)));
    return it == _sharedByType.end() ? nullptr : std::static_pointer_cast<T>(it->second());
  }

  // (true, object) for the object provided or the target registered under
  // the id; the object must be a T (std::bad_cast otherwise).
  template <class T>
  std::pair<bool, engine::Ref<T>> GetById(const std::string& id) const {
    if (engine::Ref<engine::Object> provided = Provided(_providedById, id)) return {true, Cast<T>(provided)};
    const Entry* e = FindById(id);
    if (!e) return {false, {}};
    return {true, Cast<T>(e->target->Target())};
  }
  // (true, object) of the object provided for class T, else of the earliest
  // registration still present under class T.
  template <class T>
  std::pair<bool, engine::Ref<T>> GetByType() const {
    if (engine::Ref<engine::Object> provided = Provided(_providedByType, std::type_index(typeid(T))))
      return {true, Cast<T>(provided)};
    const Entry* e = FirstOfType(&engine::type_of<T>());
    if (!e) return {false, {}};
    return {true, Cast<T>(e->target->Target())};
  }

 private:
  using Getter = std::function<engine::Ref<engine::Object>()>;
  template <class T>
  static Getter Erase(std::function<engine::Ref<T>()> getter) {
    return [getter = std::move(getter)]() -> engine::Ref<engine::Object> { return getter(); };
  }
  template <class Map, class Key>
  static engine::Ref<engine::Object> Provided(const Map& map, const Key& key) {
    auto it = map.find(key);
    return it == map.end() ? engine::Ref<engine::Object>() : it->second();
  }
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
  std::unordered_map<std::string, Getter> _providedById;
  std::unordered_map<std::type_index, Getter> _providedByType;
  std::unordered_map<std::type_index, std::function<std::shared_ptr<void>()>> _sharedByType;
};

}  // namespace Corvane
