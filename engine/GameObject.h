#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "engine/Component.h"
#include "engine/FieldTable.h"
#include "engine/MessageArg.h"
#include "engine/MethodTable.h"
#include "engine/Object.h"

namespace engine {

class Scene;
class Transform;
struct TypeInfo;

// A scene object: a name, an active flag, a layer, a tag, a transform and
// its components.
class GameObject final : public Object {
 public:
  ~GameObject() override;
  // Also renames what the routine scheduler knows of its behaviours.
  void SetName(std::string name) override;

  // A new active object at the root of the active scene, with a transform.
  static Ref<GameObject> Create(std::string name = "New Game Object");
  // The first object with this name among the roots and their descendants
  // of the loaded scenes that is active in the hierarchy; absent when none.
  static Ref<GameObject> Find(std::string_view name);
  // Every active object with this tag.
  static std::vector<Ref<GameObject>> FindGameObjectsWithTag(std::string_view tag);

  Transform& transform() const { return *transform_; }

  void SetActive(bool active);
  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const;

  // 0..31; other values are refused with an error line.
  int32_t layer() const { return layer_; }
  void SetLayer(int32_t layer);
  const std::string& tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }

  Scene scene() const;

  // Adds a component. On an object active in the hierarchy its Awake and
  // OnEnable run before this returns.
  template <class T>
  Ref<T> AddComponent();
  // Adds a component of a registered concrete class; absent (error line)
  // when the type cannot be added.
  Ref<Component> AddComponent(const TypeInfo& type);
  Ref<Component> AddComponent(std::string_view typeName);

  // Lookups by class, base class or interface. Destroyed components are skipped.
  template <class T>
  Ref<T> GetComponent() const;
  template <class T>
  bool TryGetComponent(Ref<T>& out) const;
  template <class T>
  std::vector<Ref<T>> GetComponents() const;
  // This object and its descendants in pre-order; without includeInactive,
  // objects not active in the hierarchy are skipped (enabled flags do not
  // filter).
  template <class T>
  Ref<T> GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  std::vector<Ref<T>> GetComponentsInChildren(bool includeInactive = false) const;
  // This object and its ancestors, nearest first.
  template <class T>
  Ref<T> GetComponentInParent(bool includeInactive = false) const;
  template <class T>
  std::vector<Ref<T>> GetComponentsInParent(bool includeInactive = false) const;
  // Every live component, transform first.
  std::vector<Ref<Component>> GetAllComponents() const;
  // Component by registered type (exact or derived).
  Ref<Component> GetComponent(const TypeInfo& type) const;

  // Calls the by-name method on every component of this object that has it.
  void SendMessage(std::string_view method, const MessageArg& arg = {},
                   SendMessageOptions options = SendMessageOptions::RequireReceiver);
  // Same on this object and its active descendants, in hierarchy order.
  void BroadcastMessage(std::string_view method, const MessageArg& arg = {},
                        SendMessageOptions options = SendMessageOptions::RequireReceiver);
  // Same on this object and its ancestors.
  void SendMessageUpwards(std::string_view method, const MessageArg& arg = {},
                          SendMessageOptions options = SendMessageOptions::RequireReceiver);

  // Visits each live component of this object (in order) until visit returns true.
  bool VisitComponents(const std::function<bool(Component&)>& visit) const;
  // Visits this object and its descendants in pre-order / its ancestors.
  bool VisitTree(const std::function<bool(const GameObject&)>& visit, bool includeInactive) const;
  bool VisitAncestors(const std::function<bool(const GameObject&)>& visit, bool includeInactive) const;

 private:
  friend class World;
  friend class Transform;
  friend class Instantiator;
  GameObject();
  GameObject(const GameObject&) = delete;
  Component* Attach(std::unique_ptr<Component> c, const detail::ComponentOps* ops);

  std::vector<std::unique_ptr<Component>> components_;
  Transform* transform_ = nullptr;
  int32_t layer_ = 0;
  int32_t sceneHandle_ = 0;  // meaningful on roots
  std::string tag_ = "Untagged";
  bool activeSelf_ = true;
};

namespace detail {
// The engine's rule for component lookups by type. Every component's class
// has a dense number (ComponentOps::classIndex: given when the class's
// operations are made, the transform's included), and each lookup type T
// keeps, under that number, whether a component of that class is a T and
// where its T part lies; both are fixed by the class's layout. The first
// lookup of a class as a T asks dynamic_cast (which compares type names on
// every class it passes); every later one reads that slot, with no hash and
// no search, however many component classes a scene holds. A lookup on its
// own thread keeps its own table.
inline constexpr std::ptrdiff_t kCastNotAsked = PTRDIFF_MIN;
inline constexpr std::ptrdiff_t kCastNotA = -1;  // no T part lies one byte off an object
template <class T>
T* CastTo(Component& c) {
  const ComponentOps* ops = OpsOf(c);
  if (!ops) return dynamic_cast<T*>(&c);  // a component made outside a game object
  static thread_local std::vector<std::ptrdiff_t> known;
  char* at = reinterpret_cast<char*>(&c);
  const std::size_t i = ops->classIndex;
  if (i < known.size() && known[i] != kCastNotAsked)
    return known[i] == kCastNotA ? nullptr : reinterpret_cast<T*>(at + known[i]);
  T* p = dynamic_cast<T*>(&c);
  if (i >= known.size()) known.resize(i + 1, kCastNotAsked);
  known[i] = p ? reinterpret_cast<char*>(p) - at : kCastNotA;
  return p;
}
template <class T>
const T* CastTo(const Component& c) {
  return CastTo<T>(const_cast<Component&>(c));
}
template <class T>
Ref<T> RefOf(Component& c) {
  if (T* p = CastTo<T>(c)) return Ref<T>(p, c.cell());
  return {};
}
}  // namespace detail

template <class T>
Ref<T> GameObject::AddComponent() {
  static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a component class");
  static_assert(!std::is_same_v<T, Transform>, "every object already has its transform");
  T* raw = new T();
  Attach(std::unique_ptr<Component>(raw), &detail::OpsFor<T>());
  return Ref<T>(raw, raw->cell());
}

template <class T>
Ref<T> GameObject::GetComponent() const {
  Ref<T> out;
  VisitComponents([&](Component& c) { return static_cast<bool>(out = detail::RefOf<T>(c)); });
  return out;
}
template <class T>
bool GameObject::TryGetComponent(Ref<T>& out) const {
  out = GetComponent<T>();
  return static_cast<bool>(out);
}
template <class T>
std::vector<Ref<T>> GameObject::GetComponents() const {
  std::vector<Ref<T>> out;
  VisitComponents([&](Component& c) {
    if (auto r = detail::RefOf<T>(c)) out.push_back(std::move(r));
    return false;
  });
  return out;
}
template <class T>
Ref<T> GameObject::GetComponentInChildren(bool includeInactive) const {
  Ref<T> out;
  VisitTree([&](const GameObject& g) { return static_cast<bool>(out = g.GetComponent<T>()); },
            includeInactive);
  return out;
}
template <class T>
std::vector<Ref<T>> GameObject::GetComponentsInChildren(bool includeInactive) const {
  std::vector<Ref<T>> out;
  VisitTree(
      [&](const GameObject& g) {
        for (auto& r : g.GetComponents<T>()) out.push_back(std::move(r));
        return false;
      },
      includeInactive);
  return out;
}
template <class T>
Ref<T> GameObject::GetComponentInParent(bool includeInactive) const {
  Ref<T> out;
  VisitAncestors([&](const GameObject& g) { return static_cast<bool>(out = g.GetComponent<T>()); },
                 includeInactive);
  return out;
}
template <class T>
std::vector<Ref<T>> GameObject::GetComponentsInParent(bool includeInactive) const {
  std::vector<Ref<T>> out;
  VisitAncestors(
      [&](const GameObject& g) {
        for (auto& r : g.GetComponents<T>()) out.push_back(std::move(r));
        return false;
      },
      includeInactive);
  return out;
}

namespace detail {
// Visits the roots of every loaded scene (the persistent scene last) until
// visit returns true.
bool VisitLoadedRoots(const std::function<bool(GameObject&)>& visit);
}  // namespace detail

// The first component of class T (or an interface) in the loaded scenes,
// searched root by root in pre-order; objects not active in the hierarchy are
// skipped unless includeInactive.
template <class T>
Ref<T> FindObjectOfType(bool includeInactive = false) {
  Ref<T> out;
  detail::VisitLoadedRoots([&](GameObject& root) {
    return static_cast<bool>(out = root.GetComponentInChildren<T>(includeInactive));
  });
  return out;
}
template <class T>
std::vector<Ref<T>> FindObjectsOfType(bool includeInactive = false) {
  std::vector<Ref<T>> out;
  detail::VisitLoadedRoots([&](GameObject& root) {
    for (auto& r : root.GetComponentsInChildren<T>(includeInactive)) out.push_back(std::move(r));
    return false;
  });
  return out;
}

template <class T>
Ref<T> Component::GetComponent() const {
  return gameObject().GetComponent<T>();
}
template <class T>
bool Component::TryGetComponent(Ref<T>& out) const {
  return gameObject().TryGetComponent<T>(out);
}
template <class T>
std::vector<Ref<T>> Component::GetComponents() const {
  return gameObject().GetComponents<T>();
}
template <class T>
Ref<T> Component::GetComponentInChildren(bool includeInactive) const {
  return gameObject().GetComponentInChildren<T>(includeInactive);
}
template <class T>
std::vector<Ref<T>> Component::GetComponentsInChildren(bool includeInactive) const {
  return gameObject().GetComponentsInChildren<T>(includeInactive);
}
template <class T>
Ref<T> Component::GetComponentInParent(bool includeInactive) const {
  return gameObject().GetComponentInParent<T>(includeInactive);
}
template <class T>
std::vector<Ref<T>> Component::GetComponentsInParent(bool includeInactive) const {
  return gameObject().GetComponentsInParent<T>(includeInactive);
}

}  // namespace engine
