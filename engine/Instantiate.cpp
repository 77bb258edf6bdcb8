/*
 * Copies a tree of game objects in two passes. CloneTree makes the new objects and components and
 * records original-to-copy pairs in a map; Copy then places the new root and redirects the copied
 * components' handles through that map. One pass would not do, since a component can refer to an
 * object further down the tree that has no copy yet. Waking is suspended until the handles are
 * redirected, so Awake does not see handles into the original.
 */
#include "engine/Instantiate.h"

#include "engine/Behaviour.h"
#include "engine/Debug.h"
#include "engine/Transform.h"
#include "engine/TypeInfo.h"
#include "engine/World.h"

namespace engine {

GameObject* Instantiator::CloneTree(const GameObject& original, FieldTable::RefMap& map,
                                    std::vector<Component*>& copies) {
  World& w = World::Current();
  GameObject* g = w.NewGameObject(original.name());
  g->activeSelf_ = original.activeSelf_;
  g->layer_ = original.layer_;
  g->tag_ = original.tag_;
  const Transform& from = original.transform();
  Transform& to = g->transform();
  to.localPosition_ = from.localPosition_;
  to.localRotation_ = from.localRotation_;
  to.localScale_ = from.localScale_;
  to.Moved();
  map[&original] = g;
  // Entered here because the loop below starts at slot 1: slot 0 is the transform, which the new
  // object already has.
  map[&from] = &to;
  for (std::size_t i = 1; i < original.components_.size(); ++i) {
    const Component* c = original.components_[i].get();
    if (!c->alive()) continue;
    Component* copy = c->ops_ && c->ops_->clone ? c->ops_->clone(*c) : nullptr;
    if (!copy) {
      Debug::LogError("Instantiate: component '" + c->type().name + "' of '" + original.name() +
                          "' cannot be copied and is left out",
                      c);
      continue;
    }
    // Set before Attach, so the copy joins its object already in the original's enabled state.
    if (auto* b = dynamic_cast<Behaviour*>(copy)) b->enabled_ = static_cast<const Behaviour*>(c)->enabled_;
    g->Attach(std::unique_ptr<Component>(copy), c->ops_);
    map[c] = copy;
    copies.push_back(copy);
  }
  for (Transform* child : from.children_) {
    if (!child->gameObject().alive()) continue;
    GameObject* cc = CloneTree(child->gameObject(), map, copies);
    // A new object starts as a root, so a child's copy must leave the root list before it is
    // linked under its parent.
    w.RemoveRoot(*cc);
    cc->transform_->parent_ = &to;
    cc->transform_->Moved();
    to.children_.push_back(cc->transform_);
  }
  return g;
}

GameObject* Instantiator::Copy(const GameObject& original, Transform* parent, bool worldPositionStays,
                               const Vector3* position, const Quaternion* rotation, FieldTable::RefMap& map) {
  detail::AssertMainThread("Instantiate");
  World& w = World::Current();
  w.SuspendAwake();
  std::vector<Component*> copies;
  // The whole tree is cloned before the root gets its parent, so the parent may lie inside the
  // original without the copy being copied into itself.
  GameObject* root = CloneTree(original, map, copies);
  root->SetName(original.name() + "(Clone)");
  Transform& t = root->transform();
  const Transform& from = original.transform();
  if (position) {
    if (parent) t.SetParent(parent, false);
    t.SetPosition(*position);
    t.SetRotation(*rotation);
  } else if (!parent || worldPositionStays) {
    // The root has no parent yet, so its local pose is its world pose; SetParent then keeps that
    // pose when a parent is given.
    t.localPosition_ = from.position();
    t.localRotation_ = from.rotation();
    t.localScale_ = from.lossyScale();
    t.Moved();
    if (parent) t.SetParent(parent, true);
  } else {
    t.SetParent(parent, false);
  }
  for (Component* c : copies)
    if (c->ops_ && c->ops_->fields && c->ops_->fields->fromObject)
      if (void* self = c->ops_->fields->fromObject(c)) c->ops_->fields->Remap(self, map);
  w.ResumeAwake();
  w.RefreshTree(*root);
  return root;
}

Ref<GameObject> Instantiate(const GameObject& original) {
  FieldTable::RefMap map;
  return Ref<GameObject>(Instantiator::Copy(original, nullptr, false, nullptr, nullptr, map));
}

Ref<GameObject> Instantiate(const GameObject& original, Transform* parent, bool worldPositionStays) {
  FieldTable::RefMap map;
  return Ref<GameObject>(Instantiator::Copy(original, parent, worldPositionStays, nullptr, nullptr, map));
}

Ref<GameObject> Instantiate(const GameObject& original, Vector3 position, Quaternion rotation, Transform* parent) {
  FieldTable::RefMap map;
  return Ref<GameObject>(Instantiator::Copy(original, parent, false, &position, &rotation, map));
}

}  // namespace engine
