#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/FieldTable.h"
#include "engine/animation/AnimationClip.h"

namespace engine::detail {

// An animated property found on an object tree: the component and its field,
// or one member of a vector or colour field ("anchoredPosition_.x").
struct CurveTarget {
  Ref<Component> component;
  const FieldTable::Field* field = nullptr;
  void* self = nullptr;  // the component as its field table's class; valid while component is
  std::string member;    // "" for the whole field

  bool bound() const { return field && component; }
  // Sets the field (or its member) to v, the field's other members as they
  // are, and tells the component (OnFieldsSet); false with the reason when
  // it does not take a number.
  bool Write(float v, std::string& error) const;
};

// The property that `binding` names below root; unbound when there is none.
CurveTarget FindCurveTarget(GameObject& root, const CurveBinding& binding);

}  // namespace engine::detail
