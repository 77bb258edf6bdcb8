#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Object.h"

namespace engine {

class GameObject;
class Transform;
class Component;
class FieldTable;
class MethodTable;

namespace detail {
// The next dense number of a component class, from 0; each class's
// operations take one when they are made (any thread).
uint32_t NextComponentClassIndex();
// How a component of one class is copied for Instantiate, and the number
// its class's type lookups are kept under.
struct ComponentOps {
  Component* (*clone)(const Component& original) = nullptr;  // null: cannot be copied
  const FieldTable* fields = nullptr;                        // described fields, if any
  const MethodTable* methods = nullptr;                      // described by-name methods, if any
  uint32_t classIndex = NextComponentClassIndex();
};
// The copy, field and method operations of component class T, made once per
// class: their code (a field table holds accessors for every described
// member) is compiled where the class is registered (ENGINE_TYPE, which
// includes engine/ComponentOps.h), not in every unit that adds such a
// component. A unit that adds a component of a class registered nowhere
// (a test's own probe) includes engine/ComponentOps.h itself; without it, the
// link names the missing engine::detail::OpsFor<T>.
template <class T>
const ComponentOps& OpsFor();
}  // namespace detail

// Something attached to a scene object. Lives and dies with its GameObject
// (or alone through Destroy).
class Component : public Object {
 public:
  GameObject& gameObject() const { return *gameObject_; }
  Transform& transform() const;

  // A component's name is its object's.
  const std::string& name() const override;
  void SetName(std::string name) override;
  const std::string& tag() const;
  bool CompareTag(std::string_view tag) const;

  // Lookups on this component's object (defined in GameObject.h).
  template <class T>
  Ref<T> GetComponent() const;
  template <class T>
  bool TryGetComponent(Ref<T>& out) const;
  template <class T>
  std::vector<Ref<T>> GetComponents() const;
  template <class T>
  Ref<T> GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  std::vector<Ref<T>> GetComponentsInChildren(bool includeInactive = false) const;
  template <class T>
  Ref<T> GetComponentInParent(bool includeInactive = false) const;
  template <class T>
  std::vector<Ref<T>> GetComponentsInParent(bool includeInactive = false) const;

  // Editor hook; no-op at run time.
  virtual void OnValidate() {}

 protected:
  Component() = default;

 private:
  friend class GameObject;
  friend class World;
  friend class Instantiator;
  friend const detail::ComponentOps* OpsOf(const Component& c);
  GameObject* gameObject_ = nullptr;
  const detail::ComponentOps* ops_ = nullptr;
};

inline const detail::ComponentOps* OpsOf(const Component& c) { return c.ops_; }

BOOST_DESCRIBE_STRUCT(Component, (Object), ())

}  // namespace engine
