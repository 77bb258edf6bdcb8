#include "common/DynamicRefService.h"

#include <algorithm>

#include "common/App.h"

namespace Corvane {

DynamicRefService* DynamicRefService::Live() {
  // An application that keeps no references (a test's own) has none to find.
  engine::Ref<Tolvar::App> app = Tolvar::App::Instance();
  return app ? app->References() : nullptr;
}

std::vector<const engine::TypeInfo*> DynamicRefService::ChainOf(const IDynamicRefTarget& target) {
  engine::Ref<engine::Object> object = target.Target();
  if (!object) return {};
  return object->type().chain();
}

void DynamicRefService::Register(IDynamicRefTarget& target) {
  const Entry entry{&target, engine::detail::CellForPointer(&target)};
  const std::string id = target.Id();
  if (!id.empty()) _refsById[id] = entry;
  for (const engine::TypeInfo* type : ChainOf(target)) _refsByType[type].push_back(entry);
}

void DynamicRefService::Unregister(IDynamicRefTarget& target) {
  const std::string id = target.Id();
  if (!id.empty()) {
    auto it = _refsById.find(id);
    if (it != _refsById.end() && it->second.target == &target) _refsById.erase(it);
  }
  auto removeFirst = [&](std::vector<Entry>& list) {
    auto it = std::find_if(list.begin(), list.end(), [&](const Entry& e) { return e.target == &target; });
    if (it != list.end()) list.erase(it);
  };
  if (target.Target()) {
    for (const engine::TypeInfo* type : ChainOf(target)) {
      auto it = _refsByType.find(type);
      if (it != _refsByType.end()) removeFirst(it->second);
    }
  } else {
    // The exposed object is gone, so its class chain cannot be read: take the
    // target out of every list it may be in.
    for (auto& [type, list] : _refsByType) removeFirst(list);
  }
}

const DynamicRefService::Entry* DynamicRefService::FindById(const std::string& id) const {
  auto it = _refsById.find(id);
  if (it == _refsById.end() || !it->second.alive()) return nullptr;
  return &it->second;
}

const DynamicRefService::Entry* DynamicRefService::FirstOfType(const engine::TypeInfo* type) const {
  auto it = _refsByType.find(type);
  if (it == _refsByType.end()) return nullptr;
  // A target destroyed without unregistering is passed over, never read.
  for (const Entry& e : it->second)
    if (e.alive()) return &e;
  return nullptr;
}

}  // namespace Corvane
