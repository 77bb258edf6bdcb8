#pragma once

// The definitions behind engine::detail::OpsFor<T> (declared in Component.h):
// a component class's copy for Instantiate and its field and method tables.
// Included where a class is registered (TypeRegistration.h) and by units that
// add components of classes registered nowhere; see Component.h.

#include <boost/describe/members.hpp>

#include "engine/Component.h"
#include "engine/FieldTable.h"
#include "engine/GameObject.h"
#include "engine/MethodTable.h"

namespace engine::detail {

template <class T>
Component* CloneComponent(const Component& original);
template <class T>
const FieldTable* FieldsOf() {
  if constexpr (boost::describe::has_describe_members<T>::value) {
    return &FieldTable::For<T>();
  } else {
    return nullptr;
  }
}
template <class T>
const MethodTable* MethodsOf() {
  if constexpr (std::is_base_of_v<Component, T> && boost::describe::has_describe_members<T>::value) {
    return &MethodTable::For<T>();
  } else {
    return nullptr;
  }
}
template <class T>
const ComponentOps& OpsFor() {
  static const ComponentOps ops{&CloneComponent<T>, FieldsOf<T>(), MethodsOf<T>(), NextComponentClassIndex()};
  return ops;
}
// A copy of a component for Instantiate: a new one with the described
// fields copied (other members start as a new component's); null when the
// class cannot be made without arguments (or is no component: ENGINE_TYPE
// compiles the operations of every class it registers).
template <class T>
Component* CloneComponent(const Component& original) {
  if constexpr (std::is_base_of_v<Component, T> && !std::is_abstract_v<T> &&
                std::is_default_constructible_v<T>) {
    T* copy = new T();
    if (const FieldTable* f = FieldsOf<T>()) f->CopyFields(copy, &static_cast<const T&>(original));
    return copy;
  } else {
    return nullptr;
  }
}

}  // namespace engine::detail

// Compiles the component operations of a class that is added by type but not
// registered with ENGINE_TYPE, in that class's own unit, at global scope:
//   ENGINE_COMPONENT_OPS(Corvane::ClientStateBehaviour);
#define ENGINE_COMPONENT_OPS(Type) \
  template const ::engine::detail::ComponentOps& ::engine::detail::OpsFor<Type>()
