/*
 * Holds the process-wide registry of type descriptions and answers questions about inheritance
 * between them. Add files a description under its type and its names; the lookups and Add share
 * one mutex. A type that was never added still gets a bare description from of(), made on first
 * request.
 */
#include "engine/TypeInfo.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <memory>
#include <mutex>
#include <unordered_map>

namespace engine {
namespace detail {
void KeepEngineTypes();
}  // namespace detail

namespace detail {
std::string Demangle(const char* name) {
  int status = 0;
  char* text = abi::__cxa_demangle(name, nullptr, nullptr, &status);
  // On failure the mangled name is used as it stands. The demangler allocates its result with
  // malloc, hence the free, which also accepts null.
  std::string out = (status == 0 && text) ? text : name;
  std::free(text);
  return out;
}
}  // namespace detail

namespace {
using detail::Demangle;

// Added descriptions are held by address and not owned, so they must outlive their use here; those
// in bare are owned.
struct Registry {
  std::mutex mutex;
  std::vector<const TypeInfo*> ordered;
  std::unordered_map<std::string, const TypeInfo*> byName;  // simple and full names
  std::unordered_map<std::type_index, const TypeInfo*> byType;
  std::unordered_map<std::type_index, std::unique_ptr<TypeInfo>> bare;
};

// Built on first call, so registrations that run during static initialisation find it ready
// whatever the order of units.
Registry& Reg() {
  static Registry r;
  return r;
}

// Pulls the engine's own registrations into every program that links this
// file, once at start instead of on each lookup.
[[maybe_unused]] const bool kEngineTypesLinked = (detail::KeepEngineTypes(), true);

}  // namespace

TypeInfo::TypeInfo(std::type_index t) : id(t), fullName(Demangle(t.name())) {
  // Drop template arguments before looking for the last scope.
  std::string plain = fullName.substr(0, fullName.find('<'));
  // For "a::B<c::D>" the search sees only "a::B", so the name is "B<c::D>"; searching the whole
  // text would give "D>".
  const auto pos = plain.rfind("::");
  name = pos == std::string::npos ? fullName : fullName.substr(pos + 2);
}

bool TypeInfo::is_a(const TypeInfo& other) const {
  if (this == &other) return true;
  if (base && base->is_a(other)) return true;
  for (const TypeInfo* i : interfaces)
    if (i->is_a(other)) return true;
  return false;
}

// Lists the class and its bases, nearest first, then interfaces; a type reached twice keeps its
// first place.
std::vector<const TypeInfo*> TypeInfo::chain() const {
  std::vector<const TypeInfo*> out;
  auto push = [&](const TypeInfo* t) {
    if (std::find(out.begin(), out.end(), t) == out.end()) out.push_back(t);
  };
  for (const TypeInfo* t = this; t; t = t->base) push(t);
  // Interfaces of each class in order, then the interfaces those extend.
  std::vector<const TypeInfo*> pending;
  for (const TypeInfo* t = this; t; t = t->base)
    for (const TypeInfo* i : t->interfaces) pending.push_back(i);
  // Goes by index because pending grows inside the loop, which would invalidate iterators.
  for (std::size_t k = 0; k < pending.size(); ++k) {
    const TypeInfo* i = pending[k];
    push(i);
    for (const TypeInfo* b = i->base; b; b = b->base) pending.push_back(b);
    for (const TypeInfo* j : i->interfaces) pending.push_back(j);
  }
  return out;
}

void TypeRegistry::Add(TypeInfo& info, std::string_view fullName) {
  Registry& r = Reg();
  std::lock_guard lock(r.mutex);
  std::string full(fullName);
  full.erase(std::remove(full.begin(), full.end(), ' '), full.end());
  if (full.rfind("::", 0) == 0) full = full.substr(2);
  info.fullName = full;
  const auto pos = full.rfind("::");
  info.name = pos == std::string::npos ? full : full.substr(pos + 2);
  // Adding the same description again refreshes its names without listing it twice.
  if (!info.registered) r.ordered.push_back(&info);
  info.registered = true;
  r.byType[info.id] = &info;
  r.byName[info.fullName] = &info;
  r.byName.emplace(info.name, &info);  // first registration keeps a shared simple name
}

const TypeInfo* TypeRegistry::find(std::string_view name) {
  Registry& r = Reg();
  std::lock_guard lock(r.mutex);
  auto it = r.byName.find(std::string(name));
  return it == r.byName.end() ? nullptr : it->second;
}

const TypeInfo* TypeRegistry::find(std::type_index id) {
  Registry& r = Reg();
  std::lock_guard lock(r.mutex);
  auto it = r.byType.find(id);
  return it == r.byType.end() ? nullptr : it->second;
}

const TypeInfo& TypeRegistry::of(std::type_index id) {
  Registry& r = Reg();
  std::lock_guard lock(r.mutex);
  if (auto it = r.byType.find(id); it != r.byType.end()) return *it->second;
  // The unique_ptr keeps the returned reference valid when the map rehashes. Bare descriptions
  // stay out of find() and all().
  auto& slot = r.bare[id];
  if (!slot) slot = std::make_unique<TypeInfo>(id);
  return *slot;
}

std::vector<const TypeInfo*> TypeRegistry::all() {
  Registry& r = Reg();
  std::lock_guard lock(r.mutex);
  // Returns a copy, so callers can walk it without the lock.
  return r.ordered;
}

}  // namespace engine
