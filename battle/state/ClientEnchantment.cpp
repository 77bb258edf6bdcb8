/*
 * Ties an enchantment's client state to a scene proxy that carries its graphs and blackboard.
 * Initialize supplies identity, owner, hub and variables; SetEnchantmentProxy then loads the
 * template, creates and fills the proxy and tells the affected player. Removal is deferred:
 * ScheduleDestroy waits for the link's FinishedProcessingEvent, whose handler destroys the proxy
 * and tells the same player. Graph runs and blackboard access go through the proxy, so they need
 * SetEnchantmentProxy to have finished.
 */
#include "battle/state/ClientEnchantment.h"

#include <stdexcept>
#include <typeindex>

#include "battle/graphs/ActionUtilities.h"
#include "battle/graphs/EnchantmentProxy.h"
#include "battle/link/ClientStateBehaviour.h"
#include "battle/protocol/BBVariables.h"
#include "battle/state/BoardObjectSupport.h"
#include "battle/state/ClientPlayer.h"
#include "common/Log.h"
#include "engine/GameObject.h"
#include "engine/TypeInfo.h"
#include "platform/graph/Blackboard.h"

namespace Corvane {

void ClientEnchantment::Initialize(int32_t livingId, const std::shared_ptr<ClientPlayer>& player,
                                   std::string definition, engine::Ref<ClientStateBehaviour> state,
                                   std::shared_ptr<Corvane::BBVariables> bbVariables) {
  SetLivingID(livingId);
  SetPlayer(player);
  SetDefinition(std::move(definition));
  _clientState = std::move(state);
  BBVariables = std::move(bbVariables);
}

ClientPlayer* ClientEnchantment::Player() const {
  return BoardObjectSupport::ClientOwner(NetPlayable::Player(), "enchantment", LivingID());
}

engine::Routine ClientEnchantment::SetEnchantmentProxy() {
  // Keeps the enchantment alive across the wait; otherwise the members used after it could already
  // be destroyed.
  std::shared_ptr<NetObject> keep = shared_from_this();
  engine::Ref<ClientStateBehaviour> state = _clientState;
  if (!state) throw std::logic_error("An enchantment proxy is set without a battle hub");
  engine::Routine load = state->Presentation().Board().LoadEnchantmentTemplate(Definition());
  co_await load;
  // The hub may have been destroyed during the load, so the reference is tested again before use.
  if (!state) co_return;
  ClientPlayer* owner = Player();
  _enchantmentProxy =
      state->Presentation().Board().CreateEnchantmentProxy(Definition(), owner ? owner->LivingID() : -1);
  ResetEnchantmentProxy();
  // Must follow the reset: the search reads the target list from the blackboard that the reset has
  // just filled.
  FindEnchantmentCountOwner(true);
}

void ClientEnchantment::ResetEnchantmentProxy() {
  if (!_enchantmentProxy) return;
  _enchantmentProxy->Initialize(std::dynamic_pointer_cast<IPlayable>(shared_from_this()));
  if (platform::graph::Blackboard* bb = _enchantmentProxy->Blackboard())
    ActionUtilities::SetBlackboardVal(*bb, BBVariables);
}

void ClientEnchantment::ScheduleDestroy() {
  ClientStateBehaviour* hub = _clientState.get();
  // A token already held means the destruction is scheduled, so repeated calls subscribe only
  // once.
  if (!hub || _destroyToken) return;
  // The event holds a weak pointer, so the subscription does not prolong the enchantment's life;
  // if it is gone by then, the handler does nothing.
  std::weak_ptr<NetObject> weak = shared_from_this();
  _destroyToken = hub->Link().FinishedProcessingEvent.Add([weak]() {
    if (auto e = std::static_pointer_cast<ClientEnchantment>(weak.lock())) e->DestroyEnchantmentProxy();
  });
}

void ClientEnchantment::DestroyEnchantmentProxy() {
  Tolvar::Log::Assert(static_cast<bool>(_enchantmentProxy),
                      "Trying to destroy a non existent enchantment {0}", LivingID());
  // Read before the proxy goes: its blackboard names whom it counted for.
  std::shared_ptr<ClientPlayer> counted = CountingPlayer();
  if (_enchantmentProxy) {
    engine::Object::Destroy(engine::Ref<engine::GameObject>(&_enchantmentProxy->gameObject()));
    _enchantmentProxy = {};
    if (ClientStateBehaviour* hub = _clientState.get())
      hub->Presentation().Board().EnchantmentProxyDestroyed(LivingID());
  }
  // Also ends a pending subscription when this method is called directly, so the event does not
  // run it a second time.
  if (ClientStateBehaviour* hub = _clientState.get())
    hub->Link().FinishedProcessingEvent.Remove(_destroyToken);
  // An empty token lets ScheduleDestroy subscribe again.
  _destroyToken = {};
  Tell(counted, false);
}

void ClientEnchantment::FindEnchantmentCountOwner(bool shouldAdd) { Tell(CountingPlayer(), shouldAdd); }

// Only an ongoing effect is counted. The first listed target that is a player wins: with targets
// 40 (a card) and 2 (a player), player 2 is returned. Without a hub, proxy or player target it
// falls back to the owner, and the result is null if there is none.
std::shared_ptr<ClientPlayer> ClientEnchantment::CountingPlayer() const {
  bool ongoing = false;
  if (!BBVariables || !BBVariables->TryGetValue("IsOngoingEffect", ongoing) || !ongoing) return nullptr;
  ClientStateBehaviour* hub = _clientState.get();
  if (hub && _enchantmentProxy) {
    if (platform::graph::Blackboard* bb = _enchantmentProxy->Blackboard()) {
      if (auto* targets = bb->GetValue<platform::graph::ListRef<int32_t>>("TargetAffectedByEnchantment");
          targets && *targets) {
        for (int32_t id : **targets) {
          std::shared_ptr<ClientPlayer> player;
          if (hub->NetState().TryFindNetObject<ClientPlayer>(id, player)) return player;
        }
      }
    }
  }
  NetPlayer* owner = NetPlayable::Player();
  return owner ? std::dynamic_pointer_cast<ClientPlayer>(owner->shared_from_this()) : nullptr;
}

// A null player is the normal result for an effect that is not ongoing, and nobody is told.
void ClientEnchantment::Tell(const std::shared_ptr<ClientPlayer>& player, bool shouldAdd) {
  if (!player) return;
  if (shouldAdd)
    player->TargetedByEnchantment(*this);
  else
    player->TargetedEnchantmentDestroyed(*this);
}

engine::Routine ClientEnchantment::RunBehaviourTree(std::string trigger) {
  return ClientProxy::RunTrigger(engine::Ref<ClientProxy>(_enchantmentProxy.get()),
                                 ClientProxy::GraphTypeOf(trigger),
                                 "Null Trigger Received for Enchantment {0}");
}

engine::Routine ClientEnchantment::RunBehaviourTreeOfType(const std::type_info& triggerType) {
  // The graph type is looked up in the engine's registry by its C++ type.
  return ClientProxy::RunGraphsOfType(engine::Ref<ClientProxy>(_enchantmentProxy.get()),
                                      engine::TypeRegistry::find(std::type_index(triggerType)));
}

engine::Ref<platform::graph::Blackboard> ClientEnchantment::Blackboard() const {
  return engine::Ref<platform::graph::Blackboard>(_enchantmentProxy ? _enchantmentProxy->Blackboard()
                                                                    : nullptr);
}

std::string ClientEnchantment::ToString() const {
  using A = std::vector<std::shared_ptr<AbstractAttribute>>;
  // Without an owner the Player entry holds no value, and without a proxy GameObject reads "N/A",
  // so the text can be built at any stage.
  const NetPlayer* owner = NetPlayable::Player();
  A attributes{
      std::make_shared<Attribute<int32_t>>("LivingID", LivingID()),
      std::make_shared<Attribute<std::string>>("Definition", Definition()),
      std::make_shared<Attribute<std::optional<int32_t>>>(
          "Player", owner ? std::optional<int32_t>(owner->LivingID()) : std::nullopt),
      std::make_shared<Attribute<std::string>>(
          "GameObject", _enchantmentProxy ? _enchantmentProxy->gameObject().name() : std::string("N/A")),
      std::make_shared<Attribute<std::shared_ptr<Corvane::BBVariables>>>("BBVariables", BBVariables),
  };
  return JsonAttributes(attributes);
}

}  // namespace Corvane
