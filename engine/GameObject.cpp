/*
 * Builds game objects, attaches components to them, switches them on and off, and searches and
 * messages the object tree. An object owns its components, the first being its Transform, whose
 * parent and child links form the tree. Searches and tree-wide sends run on VisitTree and
 * VisitAncestors, where a visit that returns true stops the walk. A message send first collects
 * its targets as refs and then delivers to them, with FindMethod picking the invoker for each
 * component.
 */
#include "engine/GameObject.h"

#include <string>

#include "engine/Behaviour.h"
#include "engine/Debug.h"
#include "engine/MethodTable.h"
#include "engine/Scene.h"
#include "engine/SceneSearch.h"
#include "engine/Transform.h"
#include "engine/TypeInfo.h"
#include "engine/World.h"

namespace engine {

namespace {
// The transform's operations: it is never copied as a component of its own
// (Instantiate copies its pose), but its class has a number for lookups.
const detail::ComponentOps& TransformOps() {
  static const detail::ComponentOps ops{nullptr, nullptr, nullptr, detail::NextComponentClassIndex()};
  return ops;
}
}  // namespace

GameObject::GameObject() {
  auto t = std::unique_ptr<Transform>(new Transform());
  t->gameObject_ = this;
  t->ops_ = &TransformOps();
  // A plain pointer to the Transform that components_ owns; moving the unique_ptr into the vector
  // leaves the Transform at the same address.
  transform_ = t.get();
  components_.push_back(std::move(t));
}

GameObject::~GameObject() = default;

void GameObject::SetName(std::string name) {
  Object::SetName(std::move(name));
  // Each behaviour's host has a name of its own, first set in Attach, so a rename has to be passed
  // on here.
  for (auto& c : components_)
    if (auto* b = dynamic_cast<Behaviour*>(c.get())) b->host_->name = this->name();
}

Ref<GameObject> GameObject::Create(std::string name) {
  detail::AssertMainThread("GameObject::Create");
  GameObject* g = World::Current().NewGameObject(std::move(name));
  return Ref<GameObject>(g, g->cell());
}

namespace {
uint64_t g_sceneSearches = 0;
uint64_t g_treeVersion = 0;
}  // namespace

// Returns the first match in depth-first order, parents before children: loaded scenes in their
// order, then the persistent scene. Inactive objects are passed over, and no match gives an empty
// ref.
Ref<GameObject> GameObject::Find(std::string_view name) {
  ++g_sceneSearches;
  World& w = World::Current();
  Ref<GameObject> found;
  auto search = [&](detail::SceneData& s) {
    for (GameObject* root : std::vector<GameObject*>(s.roots)) {
      if (root->VisitTree(
              [&](const GameObject& g) {
                if (g.name() != name) return false;
                found = Ref<GameObject>(const_cast<GameObject*>(&g));
                return true;
              },
              false))
        return true;
    }
    return false;
  };
  for (auto& s : w.scenes)
    if (s->loaded && search(*s)) return found;
  search(w.PersistentScene());
  return found;
}

std::vector<Ref<GameObject>> GameObject::FindGameObjectsWithTag(std::string_view tag) {
  ++g_sceneSearches;
  World& w = World::Current();
  std::vector<Ref<GameObject>> out;
  auto collect = [&](detail::SceneData& s) {
    for (GameObject* root : std::vector<GameObject*>(s.roots))
      root->VisitTree(
          [&](const GameObject& g) {
            if (g.CompareTag(tag)) out.emplace_back(const_cast<GameObject*>(&g));
            return false;
          },
          false);
  };
  for (auto& s : w.scenes)
    if (s->loaded) collect(*s);
  collect(w.PersistentScene());
  return out;
}

void GameObject::SetActive(bool active) {
  detail::AssertMainThread("GameObject::SetActive");
  if (activeSelf_ == active) return;
  // The flag and the tree version change before RefreshTree, so whatever it runs already sees the
  // new state. An object no longer alive takes the flag but is not refreshed.
  activeSelf_ = active;
  detail::TreeChanged();
  if (alive()) World::Current().RefreshTree(*this);
}

bool GameObject::activeInHierarchy() const {
  for (const Transform* t = transform_; t; t = t->parent())
    if (!t->gameObject().activeSelf_) return false;
  return true;
}

void GameObject::SetLayer(int32_t layer) {
  if (layer < 0 || layer > 31) {
    Debug::LogError("A game object can only be in one layer. The layer needs to be in the range [0...31]",
                    this);
    return;
  }
  layer_ = layer;
}

Scene GameObject::scene() const {
  detail::SceneData* s = World::Current().SceneOf(*this);
  return s ? Scene(s->handle) : Scene();
}

Component* GameObject::Attach(std::unique_ptr<Component> c, const detail::ComponentOps* ops) {
  detail::AssertMainThread("GameObject::AddComponent");
  Component* raw = c.get();
  // The owner, the ops and, for a behaviour, the host's name are set before Register and Refresh,
  // so neither meets a half-attached component.
  raw->gameObject_ = this;
  raw->ops_ = ops;
  components_.push_back(std::move(c));
  Transform::HierarchyChanged();
  if (auto* b = dynamic_cast<Behaviour*>(raw)) {
    World& w = World::Current();
    b->host_->name = name();
    w.Register(*b);
    w.Refresh(*b);
  }
  return raw;
}

Ref<Component> GameObject::AddComponent(const TypeInfo& type) {
  if (!type.add) {
    Debug::LogError("AddComponent: '" + type.name + "' is not a component class that can be added", this);
    return {};
  }
  return type.add(*this);
}

Ref<Component> GameObject::AddComponent(std::string_view typeName) {
  const TypeInfo* t = TypeRegistry::find(typeName);
  if (!t) {
    Debug::LogError("AddComponent: no component class named '" + std::string(typeName) + "'", this);
    return {};
  }
  return AddComponent(*t);
}

bool GameObject::VisitComponents(const std::function<bool(Component&)>& visit) const {
  // Index loop: a visit may add components; added ones are seen too.
  for (std::size_t i = 0; i < components_.size(); ++i) {
    // The raw pointer is read before the visit, since a component added during it can reallocate
    // the vector; the component itself does not move. Null slots and components no longer alive
    // are skipped.
    Component* c = components_[i].get();
    if (c && c->alive() && visit(*c)) return true;
  }
  return false;
}

bool GameObject::VisitTree(const std::function<bool(const GameObject&)>& visit, bool includeInactive) const {
  if (!alive()) return false;
  if (!includeInactive && !activeInHierarchy()) return false;
  if (visit(*this)) return true;
  // Copied after the visit to this object, so children which that visit attached are walked too,
  // while a change to the child list during the loop cannot upset the iteration.
  const std::vector<Transform*> children = transform_->children();
  for (Transform* child : children) {
    const GameObject& g = child->gameObject();
    // An inactive child is dropped by its own flag, with its whole subtree, before a call whose
    // own test climbs to the root.
    if (!includeInactive && !g.activeSelf()) continue;
    if (g.VisitTree(visit, includeInactive)) return true;
  }
  return false;
}

bool GameObject::VisitAncestors(const std::function<bool(const GameObject&)>& visit,
                                bool includeInactive) const {
  // The topmost object not active itself: it and everything below it are not
  // active in the hierarchy, everything above it is (one walk, not one per
  // ancestor).
  const Transform* topInactive = nullptr;
  if (!includeInactive)
    for (const Transform* t = transform_; t; t = t->parent())
      if (!t->gameObject().activeSelf_) topInactive = t;
  bool inactive = topInactive != nullptr;
  for (const Transform* t = transform_; t; t = t->parent()) {
    const GameObject& g = t->gameObject();
    // Taken before the flag is cleared, so the topmost inactive object is itself skipped. With A
    // under B under C and only B inactive, A and B are skipped and C is visited.
    const bool skip = inactive;
    if (t == topInactive) inactive = false;
    if (!g.alive() || skip) continue;
    if (visit(g)) return true;
  }
  return false;
}

// The list is a snapshot: components added while a caller goes through it are not in it.
std::vector<Ref<Component>> GameObject::GetAllComponents() const {
  std::vector<Ref<Component>> out;
  VisitComponents([&](Component& c) {
    out.emplace_back(&c, c.cell());
    return false;
  });
  return out;
}

Ref<Component> GameObject::GetComponent(const TypeInfo& type) const {
  Ref<Component> out;
  VisitComponents([&](Component& c) {
    if (!c.type().is_a(type)) return false;
    out = Ref<Component>(&c, c.cell());
    return true;
  });
  return out;
}

const MethodTable::Invoker* FindMethod(const Component& c, std::string_view method) {
  // The class's own table (its described methods and its described bases'),
  // else the nearest registered class that has one.
  const MethodTable* table = OpsOf(c) ? OpsOf(c)->methods : nullptr;
  if (const MethodTable::Invoker* invoke = table ? table->find(method) : nullptr) return invoke;
  for (const TypeInfo* t : c.type().chain())
    if (const MethodTable::Invoker* invoke = t->methods ? t->methods->find(method) : nullptr) return invoke;
  return nullptr;
}

namespace {

// Calls `method` on each component of g that has it; returns how many had it.
int32_t Deliver(const GameObject& g, std::string_view method, const MessageArg& arg) {
  int32_t received = 0;
  for (const Ref<Component>& ref : g.GetAllComponents()) {
    Component* c = ref.get();
    if (!c) continue;
    const MethodTable::Invoker* invoke = FindMethod(*c, method);
    if (!invoke) continue;
    // Counted before the call, so a component that has the method but fails on the argument is
    // still a receiver, and no missing receiver is reported.
    ++received;
    World::Guard(c, [&] {
      std::string error;
      if (!(*invoke)(*c, arg, &error))
        Debug::LogError(
            "Failed to call function " + std::string(method) + " of class " + c->type().name + ": " + error,
            c);
    });
  }
  return received;
}

void NoReceiver(const GameObject& g, std::string_view method) {
  Debug::LogError("SendMessage " + std::string(method) + " has no receiver!", &g);
}

void DeliverToAll(const GameObject& from, const std::vector<Ref<GameObject>>& targets,
                  std::string_view method, const MessageArg& arg, SendMessageOptions options) {
  int32_t n = 0;
  for (const auto& t : targets)
    if (GameObject* g = t.get()) n += Deliver(*g, method, arg);
  // The receivers of all targets are summed first: targets with 0, 2 and 1 give 3 and no error,
  // while all zeros give one error, logged against the sender.
  if (n == 0 && options == SendMessageOptions::RequireReceiver) NoReceiver(from, method);
}

std::vector<Ref<GameObject>> Collect(
    const std::function<void(const std::function<bool(const GameObject&)>&)>& walk) {
  std::vector<Ref<GameObject>> out;
  walk([&](const GameObject& g) {
    out.emplace_back(const_cast<GameObject*>(&g));
    // Returning false keeps the walk going to its end, so the targets are fixed before the first
    // method runs and perhaps changes the tree.
    return false;
  });
  return out;
}

}  // namespace

void GameObject::SendMessage(std::string_view method, const MessageArg& arg, SendMessageOptions options) {
  std::vector<Ref<GameObject>> targets;
  // An inactive object leaves the list empty, which counts as no receiver.
  if (activeInHierarchy()) targets.emplace_back(this);
  DeliverToAll(*this, targets, method, arg, options);
}

void GameObject::BroadcastMessage(std::string_view method, const MessageArg& arg,
                                  SendMessageOptions options) {
  DeliverToAll(*this, Collect([this](const auto& visit) { VisitTree(visit, false); }), method, arg, options);
}

void GameObject::SendMessageUpwards(std::string_view method, const MessageArg& arg,
                                    SendMessageOptions options) {
  // The walk starts at this object. If it is inactive it gets nothing, but active ancestors above
  // the topmost inactive one still do.
  DeliverToAll(*this, Collect([this](const auto& visit) { VisitAncestors(visit, false); }), method, arg,
               options);
}

namespace detail {

uint64_t SceneSearchCount() { return g_sceneSearches; }

uint64_t TreeVersion() { return g_treeVersion; }
void TreeChanged() { ++g_treeVersion; }

bool VisitLoadedRoots(const std::function<bool(GameObject&)>& visit) {
  ++g_sceneSearches;
  World& w = World::Current();
  // Refs to all roots are gathered before the first visit, so a visit may change the scene and
  // root lists; a ref that has become null is passed over. Inactive roots are visited too, the
  // persistent scene's last.
  std::vector<Ref<GameObject>> roots;
  for (auto& s : w.scenes)
    if (s->loaded)
      for (GameObject* g : s->roots) roots.emplace_back(g);
  for (GameObject* g : w.PersistentScene().roots) roots.emplace_back(g);
  for (const auto& r : roots)
    if (GameObject* g = r.get(); g && visit(*g)) return true;
  return false;
}

}  // namespace detail

}  // namespace engine
