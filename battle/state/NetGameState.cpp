/*
 * Keeps the registry of battle objects and answers lookups by living id or by definition.
 * Registering writes both the id map and the order list under one lock, so the two always hold the
 * same ids. Lookups by id use the map; the lookup by definition walks the order list.
 */
#include "battle/state/NetGameState.h"

#include <cxxabi.h>

#include <cstdlib>

#include "battle/state/NetPlayer.h"

namespace Corvane {

NetPlayer& NetGameState::CurrTurnPlayer() const {
  // The sign is tested first, because a negative index cast to size_t would turn into a huge one.
  if (CurrTurnPlayerIndex < 0 || static_cast<std::size_t>(CurrTurnPlayerIndex) >= Players.size() ||
      !Players[static_cast<std::size_t>(CurrTurnPlayerIndex)])
    throw std::out_of_range("current-turn player index " + std::to_string(CurrTurnPlayerIndex) + " is outside the " +
                            std::to_string(Players.size()) + " players");
  return *Players[static_cast<std::size_t>(CurrTurnPlayerIndex)];
}

void NetGameState::Register(int32_t livingID, std::shared_ptr<NetObject> object) {
  std::lock_guard guard(_lock);
  if (_netObjects.contains(livingID)) {
    const std::string message = Format("NetObject with LivingID {0} already in dictionary", livingID);
    Tolvar::Log::Assert(false, message);
    throw std::invalid_argument(message);
  }
  _order.push_back(livingID);
  _netObjects.emplace(livingID, std::move(object));
}

std::shared_ptr<NetObject> NetGameState::FindNetObject(int32_t livingID) const {
  std::lock_guard guard(_lock);
  auto it = _netObjects.find(livingID);
  return it == _netObjects.end() ? nullptr : it->second;
}

std::vector<std::shared_ptr<NetObject>> NetGameState::FindAllNetObjects(const std::vector<int32_t>& ids,
                                                                         bool nullOnNotFound) const {
  std::vector<std::shared_ptr<NetObject>> out;
  for (int32_t id : ids) {
    std::shared_ptr<NetObject> found;
    // Each id is looked up under its own lock, so the list is not one snapshot of the registry.
    if (TryFindNetObject(id, found) || nullOnNotFound) out.push_back(found);
  }
  return out;
}

std::shared_ptr<NetObject> NetGameState::FindNetObjectByDefinition(std::string_view definition) const {
  std::lock_guard guard(_lock);
  // The map has no defined order, so the order list decides which of several matches comes first.
  for (int32_t id : _order) {
    const auto& o = _netObjects.at(id);
    if (o->Definition() == definition) return o;
  }
  return nullptr;
}

std::string NetGameState::SimpleTypeName(const std::type_info& type) {
  int status = 0;
  char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
  std::string name = status == 0 && demangled ? demangled : type.name();
  // __cxa_demangle allocates its result with malloc, and free accepts the null of a failed call.
  std::free(demangled);
  // Template arguments are cut first; otherwise the last "::" of "A::B<C::D>" would be the one
  // inside them and give "D>" instead of "B".
  if (auto lt = name.find('<'); lt != std::string::npos) name.resize(lt);
  if (auto colon = name.rfind("::"); colon != std::string::npos) name = name.substr(colon + 2);
  return name;
}

}  // namespace Corvane
