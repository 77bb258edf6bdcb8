/*
 * Keeps the tree of transforms and converts poses between local and world space. Local position,
 * rotation and scale are what is stored; world values are worked out up the parent chain, and
 * world setters convert back through the parent before storing. The world matrix is kept once
 * computed, so a write to a local value or to the parent link must be followed by Moved(). Changes
 * to the tree also update the scene's root list and notify the objects concerned.
 */
#include "engine/Transform.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "engine/Behaviour.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/SceneSearch.h"
#include "engine/World.h"

namespace engine {

namespace {

// A zero parent scale has no inverse, so the quotient is given as 0 rather than infinity or NaN: 3
// / 2 is 1.5, 3 / 0 is 0.
float SafeDivide(float a, float b) { return b == 0.0f ? 0.0f : a / b; }

}  // namespace

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  detail::AssertMainThread("Transform::SetParent");
  if (parent == parent_) return;
  // IsChildOf counts the transform itself, so this refuses the object as its own parent too. A
  // cycle would make the walks up parent_ endless.
  if (parent && parent->IsChildOf(*this)) {
    Debug::LogError("Cannot make '" + name() + "' a child of itself or of one of its descendants", this);
    return;
  }
  World& w = World::Current();
  // The world pose is read while the old parent is still linked; once parent_ changes, the same
  // calls would answer for the new chain.
  const Vector3 worldPos = position();
  const Quaternion worldRot = rotation();
  const Vector3 worldScale = lossyScale();

  Transform* old = parent_;
  HierarchyChanged();
  // Looked up before the object leaves its old place, so that one detached to the root stays in
  // its own scene; TargetScene() serves when it has none.
  detail::SceneData* scene = w.SceneOf(gameObject());
  if (old) {
    auto& siblings = old->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  } else {
    w.RemoveRoot(gameObject());
  }
  parent_ = parent;
  Moved();
  if (parent) {
    parent->children_.push_back(this);
  } else if (scene) {
    w.AddRoot(gameObject(), *scene);
  } else {
    w.AddRoot(gameObject(), w.TargetScene());
  }

  if (worldPositionStays) {
    if (parent) {
      localPosition_ = parent->InverseTransformPoint(worldPos);
      localRotation_ = Quaternion::Inverse(parent->rotation()) * worldRot;
      // lossyScale multiplies component by component, so division undoes it: world scale 1 under a
      // parent of 2 becomes local 0.5.
      const Vector3 ps = parent->lossyScale();
      localScale_ = {SafeDivide(worldScale.x, ps.x), SafeDivide(worldScale.y, ps.y),
                     SafeDivide(worldScale.z, ps.z)};
    } else {
      localPosition_ = worldPos;
      localRotation_ = worldRot;
      localScale_ = worldScale;
    }
    Moved();
  }

  // Tell the old and new parents and the moved subtree, then wake or sleep
  // what the move activated or deactivated.
  if (old) Behaviour::Notify(old->gameObject(), HierarchyEvent::TransformChildrenChanged);
  if (parent) Behaviour::Notify(parent->gameObject(), HierarchyEvent::TransformChildrenChanged);
  Behaviour::Notify(gameObject(), HierarchyEvent::TransformParentChanged, true);
  // The notifications above come first, so whether the object is still alive is asked only here.
  if (gameObject().alive()) w.RefreshTree(gameObject());
}

Transform& Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return *t;
}

Transform& Transform::GetChild(int32_t index) const {
  if (index < 0 || index >= childCount()) throw std::out_of_range("Transform child out of bounds");
  return *children_[static_cast<std::size_t>(index)];
}

int32_t Transform::GetSiblingIndex() const {
  if (parent_) {
    auto it = std::find(parent_->children_.begin(), parent_->children_.end(), this);
    return static_cast<int32_t>(it - parent_->children_.begin());
  }
  World& w = World::Current();
  if (detail::SceneData* s = w.SceneOf(gameObject())) {
    auto it = std::find(s->roots.begin(), s->roots.end(), &gameObject());
    return it == s->roots.end() ? 0 : static_cast<int32_t>(it - s->roots.begin());
  }
  return 0;
}

void Transform::SetSiblingIndex(int32_t index) {
  detail::TreeChanged();
  if (parent_) {
    auto& list = parent_->children_;
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    // The list is already one shorter, so its size is the last valid place: moving A to 5 in A, B,
    // C clamps to 2 in B, C and gives B, C, A.
    const auto at =
        static_cast<std::size_t>(std::clamp<int32_t>(index, 0, static_cast<int32_t>(list.size())));
    list.insert(list.begin() + static_cast<std::ptrdiff_t>(at), this);
    Behaviour::Notify(parent_->gameObject(), HierarchyEvent::TransformChildrenChanged);
    return;
  }
  World& w = World::Current();
  if (detail::SceneData* s = w.SceneOf(gameObject())) {
    w.RemoveRoot(gameObject());
    w.AddRoot(gameObject(), *s, index);
  }
}

void Transform::SetAsLastSibling() { SetSiblingIndex(INT32_MAX); }

bool Transform::IsChildOf(const Transform& parent) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == &parent) return true;
  return false;
}

// Takes one name per pass: for "A/B" it finds A among the children, then B among A's. The first
// living child with the name wins, and a missing name ends the walk. An empty path gives nullptr,
// because the walk never leaves this transform.
Transform* Transform::Find(std::string_view path) const {
  const Transform* at = this;
  while (!path.empty() && at) {
    const auto slash = path.find('/');
    const std::string_view part = path.substr(0, slash);
    const Transform* next = nullptr;
    for (Transform* c : at->children_)
      if (c->gameObject().alive() && c->name() == part) {
        next = c;
        break;
      }
    at = next;
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
  }
  return const_cast<Transform*>(at == this ? nullptr : at);
}

void Transform::DetachChildren() {
  // SetParent erases each child from children_, so the loop runs over a copy.
  const std::vector<Transform*> kids = children_;
  for (Transform* c : kids) c->SetParent(nullptr, true);
}

Vector3 Transform::localEulerAngles() const { return localRotation_.eulerAngles(); }
void Transform::SetLocalEulerAngles(Vector3 e) {
  localRotation_ = Quaternion::Euler(e);
  Moved();
}

Vector3 Transform::position() const {
  // The parent's matrix is enough: a transform's own rotation and scale do not shift its origin.
  return parent_ ? parent_->localToWorldMatrix().MultiplyPoint3x4(localPosition_) : localPosition_;
}

void Transform::SetPosition(Vector3 v) {
  localPosition_ = parent_ ? parent_->worldToLocalMatrix().MultiplyPoint3x4(v) : v;
  Moved();
}

Quaternion Transform::rotation() const {
  return parent_ ? parent_->rotation() * localRotation_ : localRotation_;
}

void Transform::SetRotation(Quaternion q) {
  localRotation_ = parent_ ? Quaternion::Inverse(parent_->rotation()) * q : q;
  Moved();
}

Vector3 Transform::eulerAngles() const { return rotation().eulerAngles(); }
void Transform::SetEulerAngles(Vector3 e) { SetRotation(Quaternion::Euler(e)); }

// Leaves rotation out. With a turned child under an unevenly scaled parent the world matrix is
// sheared, and three factors can only approximate it.
Vector3 Transform::lossyScale() const {
  if (!parent_) return localScale_;
  return Vector3::Scale(parent_->lossyScale(), localScale_);
}

void Transform::SetPositionAndRotation(Vector3 p, Quaternion q) {
  SetPosition(p);
  SetRotation(q);
}

void Transform::SetLocalPositionAndRotation(Vector3 p, Quaternion q) {
  localPosition_ = p;
  localRotation_ = q;
  Moved();
}

Vector3 Transform::up() const { return rotation() * Vector3::up(); }
Vector3 Transform::right() const { return rotation() * Vector3::right(); }
Vector3 Transform::forward() const { return rotation() * Vector3::forward(); }
void Transform::SetUp(Vector3 v) { SetRotation(Quaternion::FromToRotation(Vector3::up(), v)); }
void Transform::SetRight(Vector3 v) { SetRotation(Quaternion::FromToRotation(Vector3::right(), v)); }
void Transform::SetForward(Vector3 v) { SetRotation(Quaternion::LookRotation(v)); }

Matrix4x4 Transform::localToWorldMatrix() const {
  if (worldKnown_) return world_;
  const Matrix4x4 local = Matrix4x4::TRS(localPosition_, localRotation_, localScale_);
  // Asking the parent through this same method leaves its matrix kept too, the condition
  // ForgetWorld needs to stop early.
  world_ = parent_ ? parent_->localToWorldMatrix() * local : local;
  worldKnown_ = true;
  return world_;
}

void Transform::ForgetWorld() {
  worldKnown_ = false;
  for (Transform* child : children_)
    if (child->worldKnown_) child->ForgetWorld();
}

Matrix4x4 Transform::worldToLocalMatrix() const { return localToWorldMatrix().inverse(); }

Vector3 Transform::TransformPoint(Vector3 p) const { return localToWorldMatrix().MultiplyPoint3x4(p); }
Vector3 Transform::InverseTransformPoint(Vector3 p) const { return worldToLocalMatrix().MultiplyPoint3x4(p); }
Vector3 Transform::TransformDirection(Vector3 d) const { return rotation() * d; }
Vector3 Transform::InverseTransformDirection(Vector3 d) const { return Quaternion::Inverse(rotation()) * d; }
Vector3 Transform::TransformVector(Vector3 v) const { return localToWorldMatrix().MultiplyVector(v); }
Vector3 Transform::InverseTransformVector(Vector3 v) const { return worldToLocalMatrix().MultiplyVector(v); }

void Transform::Translate(Vector3 t, Space relativeTo) {
  // A Self step is turned but not scaled, so its length is in world units: at a yaw of 90, (0, 0,
  // 1) moves the object 1 along world x.
  SetPosition(position() + (relativeTo == Space::Self ? TransformDirection(t) : t));
}

void Transform::Rotate(Vector3 eulers, Space relativeTo) {
  const Quaternion q = Quaternion::Euler(eulers);
  if (relativeTo == Space::Self) {
    // Multiplying on the right turns about the object's own axes; on the left, as in the World
    // branch, about the world's.
    localRotation_ = localRotation_ * q;
    Moved();
  } else {
    SetRotation(q * rotation());
  }
}

void Transform::Rotate(Vector3 axis, float angle, Space relativeTo) {
  if (relativeTo == Space::Self) {
    localRotation_ = localRotation_ * Quaternion::AngleAxis(angle, axis);
    Moved();
  } else {
    SetRotation(Quaternion::AngleAxis(angle, axis) * rotation());
  }
}

void Transform::RotateAround(Vector3 point, Vector3 axis, float angle) {
  const Quaternion q = Quaternion::AngleAxis(angle, axis);
  SetPosition(point + q * (position() - point));
  SetRotation(q * rotation());
}

void Transform::LookAt(Vector3 worldPosition, Vector3 worldUp) {
  const Vector3 dir = worldPosition - position();
  // Closer than about 1e-6 units there is no usable direction, so the rotation stays as it is.
  if (dir.sqrMagnitude() < 1e-12f) return;
  SetRotation(Quaternion::LookRotation(dir, worldUp));
}

void Transform::LookAt(const Transform& target, Vector3 worldUp) { LookAt(target.position(), worldUp); }

}  // namespace engine
