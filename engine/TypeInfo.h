#pragma once

#include <string>
#include <string_view>
#include <typeindex>
#include <typeinfo>
#include <vector>

namespace engine {

class Component;
class DataAsset;
class GameObject;
class FieldTable;
class MethodTable;
template <class T>
class Ref;
namespace detail {
struct ComponentOps;
}

// Identity of one class as the engine's registries see it. Registered classes
// (ENGINE_TYPE) know their base, interfaces, fields, by-name methods and, for
// concrete components, how to add one by name.
struct TypeInfo {
  explicit TypeInfo(std::type_index id);
  TypeInfo(const TypeInfo&) = delete;
  TypeInfo& operator=(const TypeInfo&) = delete;

  std::type_index id;
  std::string fullName;  // "Corvane::ClientPawn"
  std::string name;      // simple name: "ClientPawn"
  const TypeInfo* base = nullptr;
  std::vector<const TypeInfo*> interfaces;  // in declared order
  Ref<Component> (*add)(GameObject&) = nullptr;  // null when abstract or not a component
  // The class's component operations (detail::OpsFor<T>), null where add is.
  // Holding its address makes the registering unit compile the one copy that
  // every unit adding such a component calls.
  const detail::ComponentOps& (*ops)() = nullptr;
  // A new, not yet adopted data asset of this class; null when the class is
  // abstract or not a data asset.
  DataAsset* (*newAsset)() = nullptr;
  const FieldTable* fields = nullptr;
  const MethodTable* methods = nullptr;
  bool registered = false;

  // True when this is `other` or derives from it (through bases or interfaces).
  bool is_a(const TypeInfo& other) const;
  // Concrete class, its bases up to the root, then the interfaces of each in
  // declared order (each type once).
  std::vector<const TypeInfo*> chain() const;
};

// The record of T; registration (ENGINE_TYPE) fills in its relations.
template <class T>
TypeInfo& type_of() {
  static TypeInfo info{std::type_index(typeid(T))};
  return info;
}

namespace detail {
// Readable C++ name of a mangled type name.
std::string Demangle(const char* mangled);
}  // namespace detail

// The closed set of registered classes.
class TypeRegistry {
 public:
  // By simple or full name; null when no registered class has that name.
  static const TypeInfo* find(std::string_view name);
  // By C++ type; null when not registered.
  static const TypeInfo* find(std::type_index id);
  // The record of a dynamic type: the registered one, or a bare record with
  // only the names when the class is not registered.
  static const TypeInfo& of(std::type_index id);
  static std::vector<const TypeInfo*> all();

  // Used by ENGINE_TYPE.
  static void Add(TypeInfo& info, std::string_view fullName);
};

}  // namespace engine
