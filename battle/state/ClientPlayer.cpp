#include "battle/state/ClientPlayer.h"

#include <stdexcept>
#include <typeindex>

#include "battle/graphs/WayriderProxy.h"
#include "battle/link/ClientStateBehaviour.h"
#include "engine/TypeInfo.h"
#include "platform/graph/Blackboard.h"

namespace Corvane {
namespace {

engine::Routine RunHeroGraphs(engine::Routine announced, engine::Ref<ClientProxy> hero, std::string trigger) {
  co_await announced;
  engine::Routine run = ClientProxy::RunGraphsOfType(hero, ClientProxy::GraphTypeOf(trigger));
  co_await run;
}

}  // namespace

ClientPlayer::ClientPlayer() {
  // The base's construction made a plain pool: its InitMana ran before this
  // kind existed.
  InitMana();
}

void ClientPlayer::InitMana() { _mana = std::make_unique<ClientMana>(); }

bool ClientPlayer::TrySyncStep(int32_t serialNumber) {
  if (serialNumber == 0) return true;
  if (serialNumber < _currentSyncStep) return false;
  _currentSyncStep = serialNumber;
  return true;
}

void ClientPlayer::UpdatePlayer(int32_t serialNumber, std::shared_ptr<Corvane::BBVariables> variables,
                                int32_t mana, int32_t temporaryMana, int32_t reservedMana, int32_t maxMana,
                                int32_t health, bool markedForDefeat) {
  if (!TrySyncStep(serialNumber)) return;
  BBVariables = std::move(variables);
  Mana().SetMax(maxMana);
  Mana().SetStandard(mana);
  Mana().SetTemporary(temporaryMana);
  Mana().SetReserved(reservedMana);
  SetHealth(health);
  SetMarkedForDefeat(markedForDefeat);
}

void ClientPlayer::SetHealth(int32_t v) {
  if (!_healthInit) {
    _healthInit = true;
    NetPlayer::SetHealth(v);
    return;
  }
  const int32_t old = NetPlayer::Health();
  NetPlayer::SetHealth(v);
  if (v != old) OnHealthChanged(static_cast<int32_t>(static_cast<int64_t>(v) - old));
}

engine::Routine ClientPlayer::RunBehaviourTree(std::string trigger) {
  ClientStateBehaviour* state = _clientState.get();
  if (!state) return {};
  engine::Routine announced = state->Presentation().Heroes().RunHeroTree(*this, trigger);
  if (!ProxyAgent) return announced;
  return RunHeroGraphs(std::move(announced), engine::Ref<ClientProxy>(ProxyAgent.get()), std::move(trigger));
}

engine::Ref<platform::graph::Blackboard> ClientPlayer::Blackboard() const {
  platform::graph::Blackboard* bb = ProxyAgent ? ProxyAgent->Blackboard() : nullptr;
  return engine::Ref<platform::graph::Blackboard>(bb);
}

engine::Routine ClientPlayer::RunBehaviourTreeOfType(const std::type_info& triggerType) {
  if (!ProxyAgent)
    throw std::logic_error("A player without a hero graph host runs no graphs of the type " +
                           NetGameState::SimpleTypeName(triggerType));
  return ClientProxy::RunGraphsOfType(engine::Ref<ClientProxy>(ProxyAgent.get()),
                                      engine::TypeRegistry::find(std::type_index(triggerType)));
}

}  // namespace Corvane
