#pragma once

#include <memory>
#include <string>
#include <type_traits>

#include "engine/Component.h"
#include "engine/DataAsset.h"
#include "engine/FieldTable.h"
#include "engine/GameObject.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

class Transform;

// Copies of object trees. The copy takes the original's current state
// (names, active and enabled flags, layers, tags, poses and the described
// fields of its components; other members start as in a new component); its
// root is named "<name>(Clone)". Handles
// (Ref fields) inside the original that point into the copied tree point into
// the copy. For an active copy, Awake and OnEnable of its components run
// before the call returns; under an inactive parent the copy stays asleep.
class Instantiator {
 public:
  // parent == nullptr: a root of the active scene at the original's world pose.
  // With a parent: the original's local pose under it (or its world pose with
  // worldPositionStays).
  static GameObject* Copy(const GameObject& original, Transform* parent, bool worldPositionStays,
                          const Vector3* position, const Quaternion* rotation, FieldTable::RefMap& map);

 private:
  static GameObject* CloneTree(const GameObject& original, FieldTable::RefMap& map,
                               std::vector<Component*>& copies);
};

Ref<GameObject> Instantiate(const GameObject& original);
Ref<GameObject> Instantiate(const GameObject& original, Transform* parent, bool worldPositionStays = false);
Ref<GameObject> Instantiate(const GameObject& original, Vector3 position, Quaternion rotation,
                            Transform* parent = nullptr);

namespace detail {
template <class T>
Ref<T> CopyOfComponent(const T& original, Transform* parent, bool worldStays, const Vector3* pos,
                       const Quaternion* rot) {
  FieldTable::RefMap map;
  Instantiator::Copy(original.gameObject(), parent, worldStays, pos, rot, map);
  auto it = map.find(static_cast<const Object*>(&original));
  if (it == map.end()) return {};
  return Ref<T>(dynamic_cast<T*>(it->second));
}
}  // namespace detail

// Component templates: copies the component's object tree and returns the
// copy's matching component.
template <class T>
  requires std::is_base_of_v<Component, T>
Ref<T> Instantiate(const T& original) {
  return detail::CopyOfComponent(original, nullptr, false, nullptr, nullptr);
}
template <class T>
  requires std::is_base_of_v<Component, T>
Ref<T> Instantiate(const T& original, Transform* parent, bool worldPositionStays = false) {
  return detail::CopyOfComponent(original, parent, worldPositionStays, nullptr, nullptr);
}
template <class T>
  requires std::is_base_of_v<Component, T>
Ref<T> Instantiate(const T& original, Vector3 position, Quaternion rotation, Transform* parent = nullptr) {
  return detail::CopyOfComponent(original, parent, false, &position, &rotation);
}

// Data assets: an independent deep copy of the described fields, awake and enabled.
template <class T>
  requires std::is_base_of_v<DataAsset, T>
Ref<T> Instantiate(const T& original) {
  return InstantiateAsset(original);
}

template <class T>
Ref<T> InstantiateAsset(const T& original) {
  static_assert(std::is_default_constructible_v<T>, "a data asset needs a default constructor");
  std::unique_ptr<T> copy(new T());
  if constexpr (boost::describe::has_describe_members<T>::value) FieldTable::For<T>().CopyFields(copy.get(), &original);
  copy->SetName(original.name() + "(Clone)");
  T* raw = copy.get();
  DataAsset::Adopt(std::move(copy));
  return Ref<T>(raw, raw->cell());
}

// Handle forms: the original must exist (MissingReferenceError otherwise).
template <class T, class... A>
auto Instantiate(const Ref<T>& original, A&&... args) {
  return Instantiate(*original, std::forward<A>(args)...);
}

}  // namespace engine
