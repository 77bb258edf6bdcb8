#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <typeinfo>

#include "battle/state/ClientPlayer.h"
#include "battle/state/IPlayable.h"
#include "battle/state/NetPlayable.h"
#include "engine/Event.h"
#include "engine/Object.h"

namespace Corvane {

class ClientPlayer;
class ClientStateBehaviour;
class EnchantmentProxy;

// The client's kind of enchantment: a lasting effect a player owns, whose
// scene side is only its graph proxy under the owner's enchantment holder.
//
// An ongoing enchantment ("IsOngoingEffect" true in its map) is counted for
// one player: the first of the proxy's "TargetAffectedByEnchantment" ids
// that is a player, else the owner. It is counted once when its proxy is
// set and uncounted once when the proxy is destroyed; re-initialising a
// live proxy counts nothing. The proxy goes at the FinishedProcessing report
// after the destroying message; the same living id may be created again and
// then gets a new proxy. The enchantment stays in the registry. Main thread
// only.
class ClientEnchantment final : public NetPlayable, public IPlayable {
 public:
  // Living id, owner, definition, hub and map, in that order; nothing else.
  void Initialize(int32_t livingId, const std::shared_ptr<ClientPlayer>& player, std::string definition,
                  engine::Ref<ClientStateBehaviour> state, std::shared_ptr<Corvane::BBVariables> bbVariables);
  // Loads the template, places the proxy, binds it and counts.
  engine::Routine SetEnchantmentProxy();
  // Binds the proxy again and copies the map into its blackboard.
  void ResetEnchantmentProxy();
  // At the next FinishedProcessing report: DestroyEnchantmentProxy once.
  void ScheduleDestroy();
  bool DestroyScheduled() const { return static_cast<bool>(_destroyToken); }
  void DestroyEnchantmentProxy();
  void FindEnchantmentCountOwner(bool shouldAdd);

  engine::Ref<EnchantmentProxy> ProxyAgent() const { return _enchantmentProxy; }

  std::shared_ptr<Corvane::BBVariables> GetBBVariables() const override { return BBVariables; }
  engine::Ref<ClientStateBehaviour> ClientState() const override { return _clientState; }
  void SetClientState(engine::Ref<ClientStateBehaviour> state) override { _clientState = std::move(state); }
  ClientPlayer* Player() const override;
  int32_t LivingID() const override { return NetPlayable::LivingID(); }
  // The proxy's graphs of the trigger's type; nothing without a proxy.
  using IPlayable::RunBehaviourTree;
  engine::Routine RunBehaviourTree(std::string trigger) override;
  engine::Routine RunBehaviourTreeOfType(const std::type_info& triggerType) override;
  engine::Ref<platform::graph::Blackboard> Blackboard() const override;
  engine::Ref<IViewable> Viewable() const override { return {}; }

  std::string ToString() const override;

 private:
  // The player an ongoing enchantment counts for; null when it is not
  // ongoing.
  std::shared_ptr<ClientPlayer> CountingPlayer() const;
  void Tell(const std::shared_ptr<ClientPlayer>& player, bool shouldAdd);

  engine::Ref<EnchantmentProxy> _enchantmentProxy;
  engine::Ref<ClientStateBehaviour> _clientState;
  engine::EventToken _destroyToken;
};

}  // namespace Corvane
