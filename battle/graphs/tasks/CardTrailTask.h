#pragma once

#include <memory>
#include <vector>

#include "battle/graphs/ActionUtilities.h"
#include "battle/graphs/tasks/OverrideMessageTask.h"
#include "engine/Object.h"
#include "platform/graph/BBParameter.h"

namespace engine {
class ParticleSystem;
}

namespace Corvane {

// The trail half of CardTrailTask, apart from its agent type: the hooked
// message classes, and the trails of one message.
class CardTrailTaskBase {
 public:
  // MoveCard, then MoveMultipleCards; made once.
  static const std::vector<HookedMessageType>& OverrideTypes();

 protected:
  // The trails of the cards the message moves on `state`; each copy also
  // joins the looping effects when loopableVFX is bound to a variable.
  static void DrawTrails(ClientStateBehaviour& state, const NetMessage& message,
                         const engine::Ref<engine::ParticleSystem>& ps,
                         platform::graph::BBParameter<LoopableVFXList>& loopableVFX);
};

// A synchronised action that draws a particle trail on every card that a
// battle message moves (MoveCard, MoveMultipleCards) while its graph runs:
// the trail is put on the card's view before the message's handler moves
// the card, and follows it. Concrete tasks call Register with their effect
// and looping-effect list at the start of their execution, then this class's
// execution; without an effect nothing is hooked and the task only replays
// its messages. T is the agent type (the graph proxy).
template <class T>
class CardTrailTask : public OverrideMessageTask<T>, public CardTrailTaskBase {
 public:
  void Register(engine::Ref<engine::ParticleSystem> ps,
                platform::graph::BBParameter<LoopableVFXList> loopableVFX) {
    if (!ps) return;
    _particleSystem = std::move(ps);
    _loopableVFX = std::move(loopableVFX);
    this->RegisterOverrides(OverrideTypes());
  }

  engine::Routine PreProcessMessage(ClientStateBehaviour& state,
                                    std::shared_ptr<NetMessage> message) override {
    engine::Ref<T> proxy = this->agent();
    engine::Ref<ClientStateBehaviour> hub =
        proxy ? proxy->ClientState() : engine::Ref<ClientStateBehaviour>();
    if (hub && message) DrawTrails(*hub, *message, _particleSystem, _loopableVFX);
    return OverrideMessageTask<T>::PreProcessMessage(state, std::move(message));
  }

 protected:
  CardTrailTask() = default;
  CardTrailTask(const CardTrailTask& other)
      : OverrideMessageTask<T>(other),
        CardTrailTaskBase(other),
        _particleSystem(other._particleSystem),
        _loopableVFX(other._loopableVFX) {}

 private:
  engine::Ref<engine::ParticleSystem> _particleSystem;
  platform::graph::BBParameter<LoopableVFXList> _loopableVFX;
};

}  // namespace Corvane
