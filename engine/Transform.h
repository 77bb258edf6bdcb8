#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

enum class Space { World, Self };

// Position, rotation and scale of a scene object, and its place in the
// hierarchy. Every GameObject has exactly one. Euler angles are degrees,
// applied Z, then X, then Y.
class Transform final : public Component {
 public:
  // ---- hierarchy ----
  // The parent, or nullptr for a root.
  Transform* parent() const { return parent_; }
  // parent = nullptr moves the object to the root of its scene. With
  // worldPositionStays the world pose is kept (scale as far as a local scale
  // can express it), otherwise the local values are. The object becomes the
  // parent's last child; the old and new parents hear of it.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  // Grows with every change of any object's parent and with every component
  // added or destroyed alone, so what is computed from a chain of parents
  // and their components (rectangles) can tell that it may be stale.
  static uint64_t hierarchyVersion() { return hierarchyVersion_; }
  static void HierarchyChanged() { ++hierarchyVersion_; }
  Transform& root();
  int32_t childCount() const { return static_cast<int32_t>(children_.size()); }
  // Throws std::out_of_range outside [0, childCount).
  Transform& GetChild(int32_t index) const;
  int32_t GetSiblingIndex() const;
  void SetSiblingIndex(int32_t index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();
  // True for this transform itself and for every descendant of `parent`.
  bool IsChildOf(const Transform& parent) const;
  // Child by name, or a "/"-separated path of names; nullptr when absent.
  Transform* Find(std::string_view path) const;
  void DetachChildren();

  // ---- local pose ----
  Vector3 localPosition() const { return localPosition_; }
  void SetLocalPosition(Vector3 v) {
    localPosition_ = v;
    Moved();
  }
  Quaternion localRotation() const { return localRotation_; }
  void SetLocalRotation(Quaternion q) {
    localRotation_ = q;
    Moved();
  }
  Vector3 localScale() const { return localScale_; }
  void SetLocalScale(Vector3 v) {
    localScale_ = v;
    Moved();
  }
  Vector3 localEulerAngles() const;  // each in [0, 360)
  void SetLocalEulerAngles(Vector3 e);

  // ---- world pose ----
  Vector3 position() const;
  void SetPosition(Vector3 v);
  Quaternion rotation() const;
  void SetRotation(Quaternion q);
  Vector3 eulerAngles() const;  // each in [0, 360)
  void SetEulerAngles(Vector3 e);
  Vector3 lossyScale() const;
  void SetPositionAndRotation(Vector3 position, Quaternion rotation);
  void SetLocalPositionAndRotation(Vector3 position, Quaternion rotation);

  Vector3 up() const;
  Vector3 right() const;
  Vector3 forward() const;
  void SetUp(Vector3 v);
  void SetRight(Vector3 v);
  void SetForward(Vector3 v);

  Matrix4x4 localToWorldMatrix() const;
  Matrix4x4 worldToLocalMatrix() const;

  Vector3 TransformPoint(Vector3 p) const;
  Vector3 InverseTransformPoint(Vector3 p) const;
  Vector3 TransformDirection(Vector3 d) const;
  Vector3 InverseTransformDirection(Vector3 d) const;
  Vector3 TransformVector(Vector3 v) const;
  Vector3 InverseTransformVector(Vector3 v) const;

  void Translate(Vector3 translation, Space relativeTo = Space::Self);
  void Rotate(Vector3 eulers, Space relativeTo = Space::Self);
  void Rotate(Vector3 axis, float angle, Space relativeTo = Space::Self);
  void RotateAround(Vector3 point, Vector3 axis, float angle);
  void LookAt(Vector3 worldPosition, Vector3 worldUp = Vector3::up());
  void LookAt(const Transform& target, Vector3 worldUp = Vector3::up());

  const std::vector<Transform*>& children() const { return children_; }

 private:
  friend class GameObject;
  friend class World;
  friend class Instantiator;
  Transform() = default;
  // Forgets the world matrix kept for this transform and its descendants:
  // called after every change of a local pose or a parent. A transform whose
  // matrix is kept has its parent's kept too, so a transform that keeps none
  // has descendants that keep none, and forgetting stops there.
  void Moved() {
    if (worldKnown_) ForgetWorld();
  }
  void ForgetWorld();

  Transform* parent_ = nullptr;
  static inline uint64_t hierarchyVersion_ = 0;
  std::vector<Transform*> children_;
  Vector3 localPosition_{};
  Quaternion localRotation_ = Quaternion::identity();
  Vector3 localScale_ = Vector3::one();
  // The world matrix as last computed, while worldKnown_: effects and
  // layouts ask for world positions of deep objects many times a frame.
  mutable Matrix4x4 world_{};
  mutable bool worldKnown_ = false;
};

}  // namespace engine
