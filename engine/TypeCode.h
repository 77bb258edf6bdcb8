#pragma once

// Where the code of a registered class's engine tables is compiled.
//
// A class's field table (an accessor set per described member, each a
// handful of std::functions), its component operations (copy, fields,
// by-name methods) and the accessors of the members its own description
// lists are compiled in every unit that adds such a component, copies such
// an asset or registers a class derived from it. For a class added, copied
// or derived from in many units, its header declares them compiled in one
// unit, after the class's description, at global scope:
//   ENGINE_TYPE_EXTERN(Tolvar::DialogStack::Dialog);
// and the unit that registers it (ENGINE_TYPE) compiles them, at global
// scope too:
//   ENGINE_TYPE_INSTANTIATE(Tolvar::DialogStack::Dialog);
// Without the second, the link names the missing FieldTable::For<T>.

#include "engine/Component.h"
#include "engine/FieldTable.h"

#define ENGINE_TYPE_EXTERN(Type)                                                 \
  extern template struct ::engine::FieldTable::Declared<Type>;                   \
  extern template const ::engine::FieldTable& ::engine::FieldTable::For<Type>(); \
  extern template const ::engine::detail::ComponentOps& ::engine::detail::OpsFor<Type>()

// Needs engine/ComponentOps.h (included by engine/TypeRegistration.h).
#define ENGINE_TYPE_INSTANTIATE(Type)                                     \
  template struct ::engine::FieldTable::Declared<Type>;                   \
  template const ::engine::FieldTable& ::engine::FieldTable::For<Type>(); \
  template const ::engine::detail::ComponentOps& ::engine::detail::OpsFor<Type>()
