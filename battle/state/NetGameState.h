#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <string_view>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "battle/state/NetObject.h"
#include "common/BattleEnums.h"
#include "common/Log.h"

namespace Corvane {

class NetPlayer;

// The battle state: the players, whose turn it is, the turn counter, the
// mulligan kind, the main phase, and the registry of every battle object by
// living id. Objects are registered for the whole battle; nothing removes
// an entry, so a destroyed card stays findable.
//
// Creation and lookups lock the registry (the battle link's receive thread
// may look up while the main thread creates); Players, the indices and
// NetObjects() are read without the lock, on the main thread.
class NetGameState {
 public:
  using Registry = std::unordered_map<int32_t, std::shared_ptr<NetObject>>;

  virtual ~NetGameState() = default;
  NetGameState(const NetGameState&) = delete;
  NetGameState& operator=(const NetGameState&) = delete;

  std::vector<std::shared_ptr<NetPlayer>> Players;
  int32_t CurrTurnPlayerIndex = 0;
  int32_t FirstPlayerIndex = 0;
  int32_t SecondPlayerIndex = 0;
  int32_t GlobalTurnCount = 0;

  static constexpr int32_t MaxPlayers = 2;
  virtual int32_t PlayerCount() const { return static_cast<int32_t>(Players.size()); }
  virtual SharedConstants::MulliganType MulliganType() const { return _mulliganType; }
  virtual void SetMulliganType(SharedConstants::MulliganType t) { _mulliganType = t; }
  virtual SharedConstants::MainStatePhase MainState() const = 0;

  // std::out_of_range when the index is outside Players.
  NetPlayer& CurrTurnPlayer() const;
  const Registry& NetObjects() const { return _netObjects; }

  // A new T under the id. A registered id asserts "NetObject with LivingID
  // {0} already in dictionary" and throws std::invalid_argument with that
  // text; the registered object stays.
  template <class T>
  std::shared_ptr<T> CreateNetObject(int32_t livingID) {
    auto object = std::make_shared<T>();
    object->SetLivingID(livingID);
    Register(livingID, object);
    return object;
  }
  // Null when the id is unregistered; no assertion.
  std::shared_ptr<NetObject> FindNetObject(int32_t livingID) const;
  // The object as a T (a kind or an interface it implements); otherwise
  // null and the assertion "Bad NetObject Find. Looking for id {2} type {0},
  // found type {1}".
  template <class T>
  std::shared_ptr<T> FindNetObject(int32_t livingID) const {
    auto found = FindNetObject(livingID);
    auto result = std::dynamic_pointer_cast<T>(found);
    if (!result) {
      const NetObject* raw = found.get();
      Tolvar::Log::Assert(false, "Bad NetObject Find. Looking for id {2} type {0}, found type {1}",
                          SimpleTypeName(typeid(T)), raw ? SimpleTypeName(typeid(*raw)) : std::string("<NULL>"),
                          livingID);
    }
    return result;
  }
  // False (out null) for an unregistered id or another kind; no assertion.
  template <class T>
  bool TryFindNetObject(int32_t livingID, std::shared_ptr<T>& netObject) const {
    netObject = std::dynamic_pointer_cast<T>(FindNetObject(livingID));
    return netObject != nullptr;
  }
  // In the ids' order; an unregistered id gives null or is skipped.
  std::vector<std::shared_ptr<NetObject>> FindAllNetObjects(const std::vector<int32_t>& ids,
                                                            bool nullOnNotFound) const;
  // The first object registered with exactly this definition.
  std::shared_ptr<NetObject> FindNetObjectByDefinition(std::string_view definition) const;

  // "ClientPawn" for Corvane::ClientPawn.
  static std::string SimpleTypeName(const std::type_info& type);

 protected:
  NetGameState() = default;

 private:
  void Register(int32_t livingID, std::shared_ptr<NetObject> object);

  SharedConstants::MulliganType _mulliganType = SharedConstants::MulliganType::None;
  Registry _netObjects;
  // Registration order, for lookups by definition.
  std::vector<int32_t> _order;
  mutable std::mutex _lock;
};

}  // namespace Corvane
