#pragma once

// Registration of classes with the engine's type registry. In the .cpp of a
// class:
//   ENGINE_TYPE(Corvane::ClientPawn, Corvane::ClientProxy, Corvane::IPlayable);
// names the class, its base class (void for none) and the interfaces it
// implements in declared order. Fields and by-name methods come from the
// class's Boost.Describe description when it has one.

#include <type_traits>

#include <boost/describe/members.hpp>

#include "engine/Component.h"
#include "engine/ComponentOps.h"
#include "engine/DataAsset.h"
#include "engine/FieldTable.h"
#include "engine/GameObject.h"
#include "engine/MethodTable.h"
#include "engine/TypeInfo.h"

namespace engine {

template <class T, class Base = void, class... Interfaces>
const TypeInfo& RegisterType(const char* fullName) {
  TypeInfo& info = type_of<T>();
  if constexpr (!std::is_void_v<Base>) {
    static_assert(std::is_base_of_v<Base, T>, "the base must be a base class of the type");
    info.base = &type_of<Base>();
  }
  info.interfaces = {&type_of<Interfaces>()...};
  if constexpr (std::is_base_of_v<Component, T> && !std::is_abstract_v<T> &&
                std::is_default_constructible_v<T>) {
    info.add = [](GameObject& g) -> Ref<Component> { return Ref<Component>(g.AddComponent<T>()); };
    info.ops = &detail::OpsFor<T>;
  }
  if constexpr (std::is_base_of_v<DataAsset, T> && !std::is_abstract_v<T> &&
                std::is_default_constructible_v<T>) {
    info.newAsset = []() -> DataAsset* { return new T(); };
  }
  if constexpr (boost::describe::has_describe_members<T>::value) {
    info.fields = &FieldTable::For<T>();
    if constexpr (std::is_base_of_v<Component, T>) info.methods = &MethodTable::For<T>();
  }
  TypeRegistry::Add(info, fullName);
  return info;
}

}  // namespace engine

#define ENGINE_TYPE_CAT2(a, b) a##b
#define ENGINE_TYPE_CAT(a, b) ENGINE_TYPE_CAT2(a, b)
#define ENGINE_TYPE(Type, ...)                                                         \
  [[maybe_unused]] static const ::engine::TypeInfo& ENGINE_TYPE_CAT(engineTypeReg_, __COUNTER__) = \
      ::engine::RegisterType<Type, __VA_ARGS__>(#Type)
