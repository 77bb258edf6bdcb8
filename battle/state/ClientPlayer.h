#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <typeinfo>

#include "battle/state/ClientMana.h"
#include "battle/state/IHealthObject.h"
#include "battle/state/IPlayable.h"
#include "battle/state/NetPlayer.h"
#include "engine/Event.h"
#include "engine/Object.h"

namespace Corvane {

class ClientEnchantment;
class WayriderProxy;

// The client's kind of battle player: the battle player bound to the battle
// hub, with the turn flags the hub's turn and choice handlers write, the
// guarded player update and the health event. It has no board view yet: a
// hero graph run is announced through the hub's presentation and then plays
// the graphs of the hero's graph proxy; its blackboard is that proxy's, and
// its view is absent. Main thread only.
class ClientPlayer final : public NetPlayer, public IPlayable, public IHealthObject {
 public:
  ClientPlayer();

  // The graph proxy of the player's hero, with the hero's blackboard; absent
  // until the hero's graphs are set up.
  engine::Ref<WayriderProxy> ProxyAgent;

  // Health changed by the given amount (new minus old); never raised by the
  // first setting.
  engine::Event<int32_t> OnHealthChanged;

  // An ongoing enchantment now targets this player, or one that did is gone.
  engine::Event<ClientEnchantment&> OnTargetedByEnchantment;
  engine::Event<ClientEnchantment&> OnTargetedEnchantmentDestroyed;
  void TargetedByEnchantment(ClientEnchantment& enchantment) { OnTargetedByEnchantment(enchantment); }
  void TargetedEnchantmentDestroyed(ClientEnchantment& enchantment) {
    OnTargetedEnchantmentDestroyed(enchantment);
  }

  bool HasMulliganBeenShown = false;
  // May act now (the defender during defence).
  bool IsActivePlayer = false;
  // Owns the turn.
  bool IsCurrentPlayer = false;
  // Answers a server choice.
  bool IsChoosing = false;
  // Cards left in the deck.
  int32_t DeckCount = 30;

  void InitMana() override;
  ClientMana& Mana() const { return static_cast<ClientMana&>(NetPlayer::Mana()); }

  // 0 is always taken and leaves the kept step; another value is taken when
  // not below the kept step and becomes it.
  bool TrySyncStep(int32_t serialNumber);
  // Returns at once when the serial number is refused; otherwise replaces
  // the map and sets the mana, the health and the defeat mark.
  void UpdatePlayer(int32_t serialNumber, std::shared_ptr<Corvane::BBVariables> variables, int32_t mana,
                    int32_t temporaryMana, int32_t reservedMana, int32_t maxMana, int32_t health,
                    bool markedForDefeat);

  // Battle object and interfaces.
  int32_t LivingID() const override { return NetPlayer::LivingID(); }
  ClientPlayer* Player() const override { return const_cast<ClientPlayer*>(this); }
  int32_t Health() const override { return NetPlayer::Health(); }
  // The first value only marks health as taken; a later change raises
  // OnHealthChanged.
  void SetHealth(int32_t v) override;
  int32_t MaxHealth() const override { return NetPlayer::MaxHealth(); }
  int32_t DamageTaken() const override { return _damageTaken; }
  void SetDamageTaken(int32_t v) override { _damageTaken = v; }
  std::shared_ptr<Corvane::BBVariables> GetBBVariables() const override { return BBVariables; }
  engine::Ref<ClientStateBehaviour> ClientState() const override { return _clientState; }
  void SetClientState(engine::Ref<ClientStateBehaviour> state) override { _clientState = std::move(state); }
  // The hero's graphs of the trigger: announced by the hub's presentation,
  // then the hero proxy's owners of the trigger's class one after another;
  // ends at once without a hub.
  engine::Routine RunBehaviourTree(std::string trigger) override;
  // The hero proxy's owners of exactly that class, without the
  // announcement; a player without a hero proxy fails (std::logic_error).
  engine::Routine RunBehaviourTreeOfType(const std::type_info& triggerType) override;
  // The hero proxy's blackboard; absent without a hero proxy.
  engine::Ref<platform::graph::Blackboard> Blackboard() const override;
  engine::Ref<IViewable> Viewable() const override { return {}; }

 private:
  engine::Ref<ClientStateBehaviour> _clientState;
  bool _healthInit = false;
  int32_t _currentSyncStep = -1;
  int32_t _damageTaken = 0;
};

}  // namespace Corvane
